#include "SiteParametersPanel.h"

#include "EntryBoxes.h"
#include "InventoryEdits.h"
#include "SessionNotifier.h"
#include "SiteBoxDelegate.h"
#include "SiteRowModel.h"
#include "app/EntryRules.h"
#include "app/InventorySession.h"
#include "calc/Validation.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

using store::SiteField;

namespace {

constexpr const char* kCalendarClosed = "Calendar...";
constexpr const char* kCalendarOpen = "Close Calendar";
constexpr const char* kPercentToolTip =
    "The percent of the dead woody material on the ground that was deposited from trees with the specified "
    "average diameter breast high (DBH).";

// A box's text as a whole number, read as the checks before a calculation read it.
long wholeNumber(const QString& text) {
    return static_cast<long>(calc::LeadingNumber(text.toStdString()));
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    return l;
}

} // namespace

SiteParametersPanel::SiteParametersPanel(InventoryEdits& edits, SessionNotifier& notifier, QWidget* parent)
    : QWidget(parent), session_(edits.session()) {
    setObjectName("siteParameters");
    model_ = new SiteRowModel(edits, this);
    connect(model_, &SiteRowModel::storeFailed, this,
            [this](const QString& message) { emit statusRequested(StatusMode::Error, message); });
    // The controls follow every change of the row, whoever made it: Undo and Redo as well.
    connect(&notifier, &SessionNotifier::siteChanged, model_, &SiteRowModel::reload);
    connect(&notifier, &SessionNotifier::inventoryChanged, model_, &SiteRowModel::reload);
    connect(&notifier, &SessionNotifier::inputsChanged, model_, &SiteRowModel::reload);
    delegate_ = new SiteBoxDelegate(this);
    mapper_ = new QDataWidgetMapper(this);
    mapper_->setModel(model_);
    mapper_->setItemDelegate(delegate_);
    mapper_->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    mapper_->toFirst();
    build();
    // After the mapper's own connection, so the percent boxes are up to date by then.
    connect(model_, &QAbstractItemModel::dataChanged, this, &SiteParametersPanel::recomputeMixedPercent);
}

QLineEdit* SiteParametersPanel::addBox(const char* name, const QString& toolTip, bool number) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    if (number) box->setAlignment(Qt::AlignRight);
    EnterMovesOn(box);
    return box;
}

void SiteParametersPanel::build() {
    // Site description.
    location_ = addBox("txtAreaLocation", "Enter the name of the sample area.");
    auto* org = addBox("txtOrg", "Enter the name of your organization");
    date_ = addBox("txtDate", "Enter the date the inventory was performed");
    calendarButton_ = new QPushButton(kCalendarClosed, this);
    calendarButton_->setObjectName("cmdCalendar");
    calendarButton_->setToolTip("Select a date from the calendar");
    calendarButton_->setAutoDefault(false);
    // As wide as its longer caption, so opening the calendar moves nothing beside it.
    calendarButton_->setText(kCalendarOpen);
    calendarButton_->setMinimumWidth(calendarButton_->sizeHint().width());
    calendarButton_->setText(kCalendarClosed);
    auto* crew = addBox("txtInventoryBy", "Enter names or initials of those taking the inventory ");
    for (auto* b : {location_, org, crew}) {
        b->setMaxLength(50);
        b->setMinimumWidth(170);
    }
    date_->setMaxLength(20);
    const QString acresTip = "The number of acres represented by the area sampled";
    acres_[1] = addBox("txtAcres2", acresTip, true);
    MakeDigitBox(acres_[1], entry::kLimitAcres);

    auto* site = new QFormLayout;
    site->setLabelAlignment(Qt::AlignRight);
    site->addRow(caption("Site Name", this), location_);
    site->addRow(caption("Organization", this), org);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(date_, 1);
    dateRow->addWidget(calendarButton_);
    site->addRow(caption("Date Taken", this), dateRow);
    site->addRow(caption("Taken By", this), crew);
    acresLabel2_ = caption("Acres", this);
    site->addRow(acresLabel2_, acres_[1]);
    site_ = site;

    // Transect lengths.
    transectFrame_ = new QGroupBox("Transect Lengths (ft)", this);
    transectFrame_->setObjectName("fraTransect");
    auto* transect = new QFormLayout(transectFrame_);
    transect->setLabelAlignment(Qt::AlignRight);
    const char* transectRows[] = {"0\" - .24\"", ".25\" - .9\"", "1\"- 2.9\"", "3\" +"};
    for (int i = 0; i < 4; ++i) {
        transect_[i] =
            addBox(qPrintable(QString("txtTranLen%1").arg(i + 1)), "The length in feet of the transect line", true);
        MakeDigitBox(transect_[i], entry::kLimitTwoDigits, nullptr, entry::kTransectDecimals);
        SelectOnFocus(transect_[i], i == 2 ? -1 : 2);
        transect_[i]->setFixedWidth(transect_[i]->fontMetrics().horizontalAdvance(QStringLiteral("99.99")) + 16);
        transect->addRow(caption(transectRows[i], transectFrame_), transect_[i]);
    }

    // Class breaks of material 3 in. and over.
    breakFrame_ = new QGroupBox("3\"+ Class Breaks", this);
    breakFrame_->setObjectName("fraBreaks");
    auto* breaks = new QHBoxLayout(breakFrame_);
    for (int i = 0; i < 3; ++i) {
        breaks_[i] = addBox(qPrintable(QString("txtLrgeWdyBp%1").arg(i + 1)),
                            "Class breakpoints for categorization of the 3\"+ dead down woody material", true);
        MakeDigitBox(breaks_[i], entry::kLimitTwoDigits);
        SelectOnFocus(breaks_[i], 3);
        breaks_[i]->setFixedWidth(40);
        breaks->addWidget(breaks_[i]);
    }

    // Species composition of the fuel below 3 in.
    auto* composition = new QGroupBox("0-3\" Fuel Composition", this);
    composition->setObjectName("fraComposition");
    auto* comp = new QGridLayout(composition);
    comp->addWidget(caption("Species", composition), 0, 0);
    comp->addWidget(caption("Percent", composition), 0, 1);
    comp->addWidget(caption("Avg. DBH", composition), 0, 2);
    const char* speciesTips[] = {"1st species", "2nd species", "3rd species"};
    for (int i = 0; i < 3; ++i) {
        species_[i] = new QComboBox(this);
        species_[i]->setObjectName(QString("cboSpPercent%1").arg(i + 1));
        species_[i]->setToolTip(speciesTips[i]);
        species_[i]->setMinimumContentsLength(14);
        species_[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        EnterMovesOn(species_[i]);
        connect(species_[i], &QComboBox::activated, this, [this, i] { onSpeciesPicked(i + 1); });

        percent_[i] = addBox(qPrintable(QString("txtPercent%1").arg(i + 1)), kPercentToolTip, true);
        // Three digit places: more than 100 is taken, and shown as over-allocated.
        MakeDigitBox(percent_[i], entry::kLimitThreeDigits);
        percent_[i]->setMaxLength(3);
        SelectOnFocus(percent_[i], 3);
        percent_[i]->setFixedWidth(48);
        connect(percent_[i], &QLineEdit::textEdited, this, [this, i] { onPercentEdited(i + 1); });

        dbh_[i] = addBox(qPrintable(QString("txtDBH%1").arg(i + 1)), QString(), true);
        MakeDigitBox(dbh_[i], entry::kLimitTwoDigits);
        SelectOnFocus(dbh_[i], 2);
        dbh_[i]->setFixedWidth(48);
        connect(dbh_[i], &QLineEdit::textEdited, this, [this, i] { onDiameterEdited(i + 1); });

        comp->addWidget(species_[i], i + 1, 0);
        comp->addWidget(percent_[i], i + 1, 1);
        comp->addWidget(dbh_[i], i + 1, 2);
    }
    mixedLabel_ = new QLabel(this);
    mixedLabel_->setObjectName("lblPercentMixed");
    mixedLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption reaches under the percents, so it does not widen the species column.
    comp->addWidget(caption("Percent Allocated To Mixed Species:", composition), 4, 0, 1, 2, Qt::AlignRight);
    comp->addWidget(mixedLabel_, 4, 2);

    // Age class, foliage, acres, notes.
    ageClass_ = new QComboBox(this);
    ageClass_->setObjectName("cboAgeClass");
    ageClass_->setToolTip("The age class of the dead down woody material");
    ageClass_->setMinimumContentsLength(16);
    ageClass_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EnterMovesOn(ageClass_);
    connect(ageClass_, &QComboBox::activated, this, [this] {
        if (ageClass_->currentIndex() >= 0) storeBox(ageClass_);
    });

    needles_ = new QComboBox(this);
    needles_->setObjectName("cboNeedles");
    needles_->setToolTip("The percent of foliage retained on the dead down woody material");
    needles_->setEditable(true);
    needles_->setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would select what it proposes, and a digit typed over a selection
    // empties the box: "1" then "0" must give 10, not 0.
    needles_->setCompleter(nullptr);
    for (int p = 0; p <= 100; p += 10) needles_->addItem(QString::number(p));
    needles_->setCurrentIndex(-1);
    needles_->lineEdit()->setAlignment(Qt::AlignRight);
    MakeDigitBox(needles_->lineEdit(), entry::kLimitPercent, needles_);
    SelectOnFocus(needles_->lineEdit(), 3, needles_);
    needles_->setFixedWidth(70);
    EnterMovesOn(needles_);
    connect(needles_->lineEdit(), &QLineEdit::textEdited, this, [this] { storeBox(needles_); });
    connect(needles_, &QComboBox::activated, this, [this] { storeBox(needles_); });

    // The coefficient set: picking another is one step, and the results become stale.
    coefficients_ = new QComboBox(this);
    coefficients_->setObjectName("cboCoefficients");
    coefficients_->setToolTip("The set of species coefficients this inventory is calculated with");
    coefficients_->setMinimumContentsLength(16);
    coefficients_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box is as wide as the age class list; the names show in full in the open list
    // and in the tool tip.
    coefficients_->view()->setTextElideMode(Qt::ElideNone);
    connect(coefficients_, &QComboBox::currentTextChanged, coefficients_, [this](const QString& name) {
        coefficients_->setToolTip(name.isEmpty() ? QStringLiteral("The set of species coefficients this inventory "
                                                                  "is calculated with")
                                                 : QStringLiteral("Coefficients: ") + name);
        coefficients_->view()->setMinimumWidth(coefficients_->view()->sizeHintForColumn(0) + 24);
    });
    EnterMovesOn(coefficients_);
    connect(coefficients_, &QComboBox::activated, this, [this] {
        if (coefficients_->currentIndex() < 0) return;
        // Each pick is a step of its own, never merged with the one before.
        model_->separateEdits();
        storeBox(coefficients_);
        model_->separateEdits();
    });

    acres_[0] = addBox("txtAcres", acresTip, true);
    MakeDigitBox(acres_[0], entry::kLimitAcres);
    acres_[0]->setFixedWidth(70);

    notesButton_ = new QPushButton("Notes...", this);
    notesButton_->setObjectName("cmdNotes");
    notesButton_->setToolTip("Press to enter remarks about this inventory");
    notesButton_->setAutoDefault(false);
    connect(notesButton_, &QPushButton::clicked, this, &SiteParametersPanel::onNotes);

    auto* other = new QFormLayout;
    other->setLabelAlignment(Qt::AlignRight);
    other->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    ageClassLabel_ = caption("Age Class", this);
    needlesLabel_ = caption("% Foliage Retained", this);
    acresLabel_ = caption("Acres", this);
    site->addRow(ageClassLabel_, ageClass_);
    site->addRow(caption("Coefficients", this), coefficients_);
    other->addRow(needlesLabel_, needles_);
    other->addRow(acresLabel_, acres_[0]);
    other->addRow(QString(), notesButton_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addLayout(other);
    right->addWidget(breakFrame_, 0, Qt::AlignLeft);
    right->addStretch(1);
    row->addLayout(site);
    row->addWidget(transectFrame_, 0, Qt::AlignTop);
    row->addWidget(composition, 0, Qt::AlignTop);
    row->addLayout(right);
    // Room to spare goes to the right, so the controls keep their places in both kinds.
    row->addStretch(1);

    // Each control to its field. The date, the percents and the diameters have rules of
    // their own; every other box stores each accepted key.
    using store::SiteField;
    bind(location_, SiteField::SiteName);
    bind(org, SiteField::Organization);
    bind(crew, SiteField::TakenBy);
    bind(date_, SiteField::DateTaken);
    for (auto* a : acres_) bind(a, SiteField::Acres); // both boxes show the one field
    for (int i = 0; i < 4; ++i) bind(transect_[i], store::TransectLengthField(i + 1));
    for (int i = 0; i < 3; ++i) {
        bind(breaks_[i], store::ClassBreakField(i + 1));
        bind(species_[i], store::SpeciesCodeField(i + 1));
        bind(percent_[i], store::SpeciesPercentField(i + 1));
        bind(dbh_[i], store::SpeciesDiameterField(i + 1));
    }
    bind(ageClass_, SiteField::AgeClassCode);
    bind(needles_, SiteField::FoliageRetained);
    bind(coefficients_, SiteField::CoefficientSet);
    for (QLineEdit* box : {location_, org, crew, acres_[0], acres_[1]})
        connect(box, &QLineEdit::textEdited, this, [this, box] { storeBox(box); });
    for (QLineEdit* box : transect_) connect(box, &QLineEdit::textEdited, this, [this, box] { storeBox(box); });
    for (QLineEdit* box : breaks_) connect(box, &QLineEdit::textEdited, this, [this, box] { storeBox(box); });
    connect(date_, &QLineEdit::textEdited, this, [this] { storeBox(date_); });
    connect(calendarButton_, &QPushButton::clicked, this, &SiteParametersPanel::toggleCalendar);

    // Reading order, whatever order the frames were made in.
    order_ = {location_, org, date_, calendarButton_, crew, acres_[1], ageClass_, coefficients_};
    for (auto* b : transect_) order_ << b;
    for (int i = 0; i < 3; ++i) order_ << species_[i] << percent_[i] << dbh_[i];
    order_ << needles_ << acres_[0] << notesButton_;
    for (auto* b : breaks_) order_ << b;
    for (int i = 1; i < order_.size(); ++i) setTabOrder(order_[i - 1], order_[i]);

    applyLayout(store::InventoryKind::PlanarIntercept);
    recomputeMixedPercent();
}

void SiteParametersPanel::bind(QWidget* control, SiteField field) {
    mapper_->addMapping(control, SiteRowModel::column(field));
    control->installEventFilter(this);
    bound_ << control;
}

void SiteParametersPanel::storeBox(QWidget* control) {
    if (session_.isOpen()) delegate_->commit(control);
}

void SiteParametersPanel::showField(SiteField field) {
    const QModelIndex at = model_->indexOf(field);
    for (QWidget* w : bound_)
        if (mapper_->mappedSection(w) == at.column()) delegate_->setEditorData(w, at);
}

// ---------------------------------------------------------------- lists

void SiteParametersPanel::setSpeciesChoices(const std::vector<store::SpeciesChoice>& species) {
    speciesChoices_ = species;
    for (int n = 1; n <= 3; ++n) fillSpeciesList(n);
}

void SiteParametersPanel::setAgeClassChoices(const std::vector<store::AgeClassChoice>& ageClasses) {
    ageChoices_ = ageClasses;
    fillAgeClassList();
}

void SiteParametersPanel::setCoefficientSetChoices(const std::vector<std::string>& names) {
    coefficientChoices_ = names;
    fillCoefficientSetList();
}

void SiteParametersPanel::fillCoefficientSetList() {
    {
        QSignalBlocker block(coefficients_);
        coefficients_->clear();
        for (const auto& name : coefficientChoices_) coefficients_->addItem(QString::fromStdString(name));
    }
    showField(SiteField::CoefficientSet);
}

void SiteParametersPanel::fillSpeciesList(int n) {
    auto* box = species_[n - 1];
    {
        QSignalBlocker block(box);
        box->clear();
        box->addItem(QString()); // no species
        for (const auto& s : speciesChoices_)
            box->addItem(QString::fromStdString(s.text), QVariant::fromValue<qlonglong>(s.code));
    }
    showField(store::SpeciesCodeField(n));
}

void SiteParametersPanel::fillAgeClassList() {
    {
        QSignalBlocker block(ageClass_);
        ageClass_->clear();
        for (const auto& a : ageChoices_)
            ageClass_->addItem(QString::fromStdString(a.text), QVariant::fromValue<qlonglong>(a.code));
    }
    showField(SiteField::AgeClassCode);
}

// ---------------------------------------------------------------- showing the row

void SiteParametersPanel::reload() {
    model_->reload();
    mapper_->revert(); // every control shows the stored row
    dateOnEntry_.reset();
    recomputeMixedPercent();
}

void SiteParametersPanel::applyLayout(store::InventoryKind kind) {
    const bool planar = kind == store::InventoryKind::PlanarIntercept;
    breakFrame_->setVisible(planar);
    transectFrame_->setVisible(planar);
    site_->setRowVisible(ageClass_, planar);
    // Both kinds show the foliage list with the acres box beside it; the other acres box
    // stays hidden.
    needles_->show();
    needlesLabel_->show();
    acres_[0]->show();
    acresLabel_->show();
    site_->setRowVisible(acres_[1], false);
}

void SiteParametersPanel::recomputeMixedPercent() {
    const auto p = percentTexts();
    // Read as the checks before a calculation read them.
    const int mixed =
        entry::MixedPercent(static_cast<int>(calc::LeadingNumber(p[0])), static_cast<int>(calc::LeadingNumber(p[1])),
                            static_cast<int>(calc::LeadingNumber(p[2])));
    mixedLabel_->setText(QString::number(mixed));
    if (mixedShown_ && mixed == mixed_) return;
    mixedShown_ = true;
    mixed_ = mixed;
    QPalette pal = mixedLabel_->palette();
    pal.setColor(QPalette::WindowText, entry::IsOverAllocated(mixed) ? Qt::red : Qt::black);
    mixedLabel_->setPalette(pal);
    if (entry::IsOverAllocated(mixed)) emit statusRequested(StatusMode::Error, entry::kOverAllocated);
    else emit statusRequested(StatusMode::Clear, QString());
}

void SiteParametersPanel::rewriteDate() {
    const std::string text = date_->text().trimmed().toStdString();
    if (const auto d = entry::ParseDate(text)) date_->setText(QString::fromStdString(entry::FormatDate(*d)));
    else if (!text.empty()) restoreStoredDate();
}

void SiteParametersPanel::restoreStoredDate() {
    if (session_.isOpen()) {
        // A date stored on the way (typing "4/1/20x" passes through 4/1/2020) is not
        // what the user meant: the date the box had when it was entered comes back.
        const QModelIndex at = model_->indexOf(SiteField::DateTaken);
        if (dateOnEntry_ && model_->value(SiteField::DateTaken) != *dateOnEntry_ &&
            !model_->setData(at, SiteVariant(*dateOnEntry_)))
            return;
        date_->setText(QString::fromStdString(
            entry::DisplayedStoredDate(SiteVariant(model_->value(SiteField::DateTaken)).toString().toStdString())));
    }
    emit statusRequested(StatusMode::Error, entry::kNotValidDate);
}

std::array<std::string, 3> SiteParametersPanel::percentTexts() const {
    std::array<std::string, 3> out;
    for (int i = 0; i < 3; ++i) out[i] = percent_[i]->text().toStdString();
    return out;
}

// ---------------------------------------------------------------- change handlers

void SiteParametersPanel::onSpeciesPicked(int n) {
    auto* box = species_[n - 1];
    if (!session_.isOpen()) return;
    // The empty entry clears the species, and with it its percent and diameter.
    if (!box->currentData().isValid() || box->currentText().trimmed().isEmpty()) box->setCurrentIndex(0);
    storeBox(box);
    recomputeMixedPercent();
}

bool SiteParametersPanel::refusedWithoutSpecies(int n, QLineEdit* box) {
    if (!entry::NeedsSpeciesFirst(wholeNumber(box->text()),
                                  entry::IsSpeciesChosen(species_[n - 1]->currentText().toStdString())))
        return false;
    // The key is refused: the box holds 0 again, selected for the next try, and the
    // message stays until a key is accepted.
    CountRefusedKey();
    emit statusRequested(StatusMode::HeldError, entry::kSpeciesFirst);
    box->setText("0");
    box->selectAll();
    storeBox(box);
    return true;
}

void SiteParametersPanel::onPercentEdited(int n) {
    auto* box = percent_[n - 1];
    if (!refusedWithoutSpecies(n, box)) storeBox(box);
    recomputeMixedPercent();
}

void SiteParametersPanel::onDiameterEdited(int n) {
    auto* box = dbh_[n - 1];
    if (!refusedWithoutSpecies(n, box)) storeBox(box);
}

void SiteParametersPanel::onDateEntered() {
    dateOnEntry_.reset();
    if (session_.isOpen()) dateOnEntry_ = model_->value(SiteField::DateTaken);
}

void SiteParametersPanel::onDateLeft() {
    // What the box shows is what is kept: a text that is not a date gives way to the stored date.
    rewriteDate();
    dateOnEntry_.reset();
}

SiteParametersPanel::~SiteParametersPanel() {
    // The boxes are deleted after this part of the panel is gone, and a combo box still
    // reports a pick while it is torn down: nothing of the panel may answer then.
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void SiteParametersPanel::toggleCalendar() {
    emit statusRequested(StatusMode::Clear, QString());
    QWidget* top = window();
    if (!calendarFrame_) {
        calendarFrame_ = new QGroupBox("Select Inventory Date", top);
        calendarFrame_->setObjectName("fraCalendar");
        calendarFrame_->setAutoFillBackground(true);
        calendar_ = new QCalendarWidget(calendarFrame_);
        calendar_->setObjectName("calDate");
        calendar_->installEventFilter(this);
        auto* l = new QVBoxLayout(calendarFrame_);
        l->addWidget(calendar_);
        connect(calendar_, &QCalendarWidget::clicked, this, &SiteParametersPanel::onCalendarPicked);
        connect(calendar_, &QCalendarWidget::activated, this, &SiteParametersPanel::onCalendarPicked);
    } else if (calendarFrame_->parentWidget() != top) {
        calendarFrame_->setParent(top);
    }
    if (calendarButton_->text() == kCalendarClosed) {
        calendarButton_->setText(kCalendarOpen);
        const auto d = entry::ParseDate(date_->text().toStdString());
        calendar_->setSelectedDate(d ? QDate(d->year, d->month, d->day) : QDate::currentDate());
        calendarFrame_->adjustSize();
        QPoint at = date_->mapTo(top, QPoint(0, date_->height()));
        // Kept inside the window when the window is small.
        at.setX(std::max(0, std::min(at.x(), top->width() - calendarFrame_->width())));
        calendarFrame_->move(at);
        calendarFrame_->show();
        calendarFrame_->raise();
        calendar_->setFocus(Qt::OtherFocusReason);
    } else {
        calendarButton_->setText(kCalendarClosed);
        calendarFrame_->hide();
    }
}

void SiteParametersPanel::onCalendarPicked(const QDate& picked) {
    if (!calendarFrame_ || !calendarFrame_->isVisible()) return;
    toggleCalendar();
    const entry::Date d{picked.year(), picked.month(), picked.day()};
    date_->setText(QString::fromStdString(entry::FormatDate(d)));
    // A pick is an undo step of its own, apart from what was typed into the box.
    model_->separateEdits();
    storeBox(date_);
    date_->setFocus(Qt::OtherFocusReason);
}

void SiteParametersPanel::onNotes() {
    // Whether the notes make the results stale is the session's rule, as for every field.
    if (openNotes_) openNotes_();
}

bool SiteParametersPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
        // Switching to another window or opening a menu does not leave the box.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QWidget::eventFilter(watched, event);
        if (event->type() == QEvent::FocusIn && bound_.contains(watched)) model_->separateEdits();
        if (watched == date_) event->type() == QEvent::FocusOut ? onDateLeft() : onDateEntered();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == calendar_ && key->key() == Qt::Key_Escape && calendarFrame_->isVisible()) {
            toggleCalendar();
            date_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        for (int i = 0; i < 3; ++i) {
            // Delete or Backspace empties a species list, as picking its blank entry does.
            if (watched == species_[i] && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)) {
                species_[i]->setCurrentIndex(0);
                onSpeciesPicked(i + 1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace sorrelby::app::ui
