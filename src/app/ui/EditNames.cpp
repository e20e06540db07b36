/*
 * Builds the titles that fields go by for the user, for site, plot and tally line fields. Each
 * function switches on the field's enum. For a run of numbered fields, it takes the number or
 * label from the field's offset to the first field of the run, which relies on those enumerators
 * being consecutive. Plot loadings that no case names get their title from the photo loading
 * column captions, which are built from the inventory's class breaks.
 */
#include "EditNames.h"

#include "EntryGridColumns.h"

#include <QObject>
#include <QStringList>

namespace sorrelby::app::ui {

using store::SiteField;

namespace {

// The n (1 to 3) of a field counted in its group of three.
int NumberInGroup(SiteField f, SiteField first) {
    // Example: Species2Code sits one past Species1Code, so the result is 1 + 1 = 2.
    return static_cast<int>(f) - static_cast<int>(first) + 1;
}

// The size classes under 3 in., as a crew says them.
const char* const kFineClasses[] = {"0–¼\"", "¼–1\"", "1–3\""};

} // namespace

QString SiteFieldTitle(SiteField f) {
    // Indexed by the offset from TransectLength1; its four entries match the four transect fields.
    static const char* const transect[] = {"0\" - .24\"", ".25\" - .9\"", "1\"- 2.9\"", "3\" +"};
    const int i = static_cast<int>(f);
    switch (f) {
    case SiteField::SiteName: return QObject::tr("Site Name");
    case SiteField::Organization: return QObject::tr("Organization");
    case SiteField::TakenBy: return QObject::tr("Taken By");
    case SiteField::DateTaken: return QObject::tr("Date Taken");
    case SiteField::Acres: return QObject::tr("Acres");
    case SiteField::TransectLength1:
    case SiteField::TransectLength2:
    case SiteField::TransectLength3:
    case SiteField::TransectLength4:
        // Example: TransectLength2 gives index 1, so the title is "Transect Length .25" - .9"".
        return QObject::tr("Transect Length %1").arg(transect[i - static_cast<int>(SiteField::TransectLength1)]);
    case SiteField::ClassBreak1:
    case SiteField::ClassBreak2:
    case SiteField::ClassBreak3:
        return QObject::tr("3\"+ Class Break %1").arg(NumberInGroup(f, SiteField::ClassBreak1));
    case SiteField::Species1Code:
    case SiteField::Species2Code:
    case SiteField::Species3Code: return QObject::tr("Species %1").arg(NumberInGroup(f, SiteField::Species1Code));
    case SiteField::Species1Name:
    case SiteField::Species2Name:
    case SiteField::Species3Name: return QObject::tr("Species %1 Name").arg(NumberInGroup(f, SiteField::Species1Name));
    case SiteField::Species1Percent:
    case SiteField::Species2Percent:
    case SiteField::Species3Percent: return QObject::tr("Percent %1").arg(NumberInGroup(f, SiteField::Species1Percent));
    case SiteField::Species1Diameter:
    case SiteField::Species2Diameter:
    case SiteField::Species3Diameter:
        return QObject::tr("Avg. DBH %1").arg(NumberInGroup(f, SiteField::Species1Diameter));
    case SiteField::AgeClassCode: return QObject::tr("Age Class");
    case SiteField::AgeClassName: return QObject::tr("Age Class Name");
    case SiteField::FoliageRetained: return QObject::tr("% Foliage Retained");
    case SiteField::CoefficientSet: return QObject::tr("Coefficients");
    case SiteField::Notes: return QObject::tr("Notes");
    }
    // Reached only for a value that matches no enumerator; the title is then an empty string.
    return {};
}

QString PlotFieldTitle(store::PlotField field, const std::array<double, 3>& classBreaks) {
    using store::PlotField;
    const int i = static_cast<int>(field);
    switch (field) {
    case PlotField::ID: return QObject::tr("Key");
    case PlotField::PlotNumber: return QObject::tr("Plot Number");
    case PlotField::TrnsSlope: return QObject::tr("Slope");
    case PlotField::FuelBedDepth1:
    case PlotField::FuelBedDepth2:
    case PlotField::FuelBedDepth3:
        // Example: FuelBedDepth3 is two past FuelBedDepth1, so the title is "Fuelbed Depth 3".
        return QObject::tr("Fuelbed Depth %1").arg(i - static_cast<int>(PlotField::FuelBedDepth1) + 1);
    case PlotField::DuffDepth1:
    case PlotField::DuffDepth2:
        return QObject::tr("Duff Depth %1").arg(i - static_cast<int>(PlotField::DuffDepth1) + 1);
    case PlotField::ParticleCount0_25:
    case PlotField::ParticleCount25_1:
    case PlotField::ParticleCount1_3:
        // The offset from ParticleCount0_25, 0 to 2, picks the same fine-class label used for the
        // loadings below.
        return QObject::tr("%1 Count").arg(kFineClasses[i - static_cast<int>(PlotField::ParticleCount0_25)]);
    case PlotField::PhotoLabel: return QObject::tr("Photo Series");
    case PlotField::BookLabel: return QObject::tr("Book");
    case PlotField::DuffDepthAvg: return QObject::tr("Average Duff Depth");
    case PlotField::FuelBedDepthAvg: return QObject::tr("Average Fuelbed Depth");
    // Every other plot field falls through to be named as a loading.
    default: break;
    }
    // A loading: the fine classes by their usual names, the others by the bounds their
    // column heading gives, on one line ("3" to 8.9"", "9" +").
    const int k = i - static_cast<int>(PlotField::TPABrk1);
    if (k < 3) return QObject::tr("%1 Loading").arg(kFineClasses[k]);
    // The captions are rebuilt on every call from the three breaks passed in, so a change of
    // breaks shows up in the next title.
    const LoadingColumns columns = PhotoLoadingColumns(classBreaks[0], classBreaks[1], classBreaks[2]);
    const auto& caption = columns.captions[static_cast<std::size_t>(k)];
    QStringList bounds;
    for (std::size_t line = 1; line < caption.size(); ++line) bounds << QString::fromStdString(caption[line]);
    // The lines are joined with no separator, and simplified() trims and collapses runs of
    // whitespace into the one-line form.
    const QString named = bounds.join(QString()).simplified();
    // With no bounds text, the title falls back to the loading's number. Example: k = 4 gives
    // "Loading 5".
    return named.isEmpty() ? QObject::tr("Loading %1").arg(k + 1) : QObject::tr("%1 Loading").arg(named);
}

QString LineFieldTitle(store::LineField field) {
    using store::LineField;
    switch (field) {
    case LineField::ID: return QObject::tr("Key");
    case LineField::PlotID: return QObject::tr("Plot");
    case LineField::Species: return QObject::tr("Species");
    case LineField::SpeciesCode: return QObject::tr("Species Code");
    case LineField::Rotten: return QObject::tr("Rotten");
    // Any field not listed is named as a diameter counted from Dia1, so Dia1 gives "Diameter 1".
    default: return QObject::tr("Diameter %1").arg(static_cast<int>(field) - static_cast<int>(LineField::Dia1) + 1);
    }
}

} // namespace sorrelby::app::ui
