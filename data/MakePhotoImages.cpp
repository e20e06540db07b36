// Build-time tool: draws the images of the demonstration books from photo.mdb. Each photo
// image (1024 x 768 JPEG) shows a ground with downed pieces whose number and thickness
// follow the photo's loadings by size class, so heavier photos look heavier; each data
// plate (800 x 1000 PNG) shows the photo's labels and values as a printed card. Files
// listed in the withheld list are not drawn (the program must cope with missing images).
#include "photo/DataSheet.h"
#include "photo/PhotoLibrary.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <iostream>
#include <random>
#include <set>

using namespace sorrelby;

namespace {

// Hashes the bytes with xor-then-multiply, wrapping modulo 2^32. The same text always gives the
// same seed.
std::uint32_t seedOf(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

double value(const std::optional<double>& v) {
    // Whatever UsableValue yields, or 0 when it yields nothing, so such a value draws no pieces
    // and no extra duff darkening.
    return photo::UsableValue(v).value_or(0.0);
}

void drawPhoto(const photo::Photo& p, const QString& file) {
    QImage img(1024, 768, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 230);
    sky.setColorAt(0, QColor(120, 160, 205));
    sky.setColorAt(1, QColor(190, 210, 225));
    g.fillRect(0, 0, 1024, 230, sky);
    // Far trees along the horizon.
    std::mt19937 rng(seedOf(p.bookLabel + p.photoLabel));
    std::uniform_real_distribution<double> u(0, 1);
    g.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const double x = u(rng) * 1024, h = 60 + u(rng) * 110, w = 18 + u(rng) * 16;
        g.setBrush(QColor(40 + int(u(rng) * 25), 70 + int(u(rng) * 30), 45));
        g.drawPolygon(QPolygonF({QPointF(x, 230 - h), QPointF(x - w, 235), QPointF(x + w, 235)}));
    }
    QLinearGradient ground(0, 230, 0, 768);
    const double duff = value(p.averageDuffDepthInches);
    ground.setColorAt(0, QColor(122, 112, 78));
    // The bottom of the ground darkens with duff depth. 2 inches gives (80, 64, 55), and the
    // floors of 60 and 50 are reached near 3.3 inches.
    ground.setColorAt(1, QColor(std::max(60, 110 - int(duff * 15)), std::max(50, 88 - int(duff * 12)), 55));
    g.fillRect(0, 230, 1024, 538, ground);

    // Pieces by class: many thin ones for the fine classes, fewer thick logs for the large.
    struct ClassLook {
        // perTon is pieces drawn per ton per acre; thickness is the pen width and length the piece
        // length, both in pixels before scaling by depth.
        double perTon, thickness, length;
        QColor colour;
    };
    const ClassLook looks[7] = {{60, 1.2, 30, QColor(95, 75, 50)},    {30, 2.5, 55, QColor(105, 82, 55)},
                                {9, 5, 110, QColor(120, 95, 65)},     {2.2, 18, 260, QColor(150, 128, 98)},
                                {1.2, 26, 320, QColor(145, 122, 92)}, {0.8, 34, 380, QColor(138, 116, 88)},
                                {0.5, 44, 440, QColor(130, 110, 84)}};
    // Classes are drawn largest first, so fine pieces end up on top of logs.
    for (int c = 6; c >= 0; --c) {
        const ClassLook& look = looks[c];
        // For example, 2.5 t/ac in class 0 gives 150 pieces. 10 t/ac would give 600, capped at
        // 400.
        const int count = std::min(400, int(std::lround(value(p.tonsPerAcre[c]) * look.perTon)));
        for (int i = 0; i < count; ++i) {
            const double y = 250 + u(rng) * 500;
            // The scale runs from 0.45 at y = 250 to 1.0 at y = 750, the lowest possible y.
            const double depth = 0.45 + 0.55 * (y - 250) / 500; // nearer pieces look bigger
            const double x = u(rng) * 1024, angle = (u(rng) - 0.5) * 1.2;
            const double len = look.length * depth * (0.6 + 0.8 * u(rng));
            // The vertical offset uses len/4 against len/2 horizontally, flattening each piece's
            // slant.
            const QPointF a(x - std::cos(angle) * len / 2, y - std::sin(angle) * len / 4);
            const QPointF b(x + std::cos(angle) * len / 2, y + std::sin(angle) * len / 4);
            g.setPen(
                QPen(look.colour.darker(100 + int(u(rng) * 40)), look.thickness * depth, Qt::SolidLine, Qt::RoundCap));
            g.drawLine(a, b);
            // Only classes 3 to 6 get a cut end, drawn as an ellipse at endpoint b.
            if (c >= 3) { // the lighter cut end of a log
                g.setPen(Qt::NoPen);
                g.setBrush(QColor(190, 160, 115));
                g.drawEllipse(b, look.thickness * depth / 2.2, look.thickness * depth / 2);
            }
        }
    }
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setPixelSize(28);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(20, 718, 984, 40), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(p.photoLabel));
    g.end();
    // JPEG at quality 80.
    img.save(file, "JPEG", 80);
}

void drawPlate(const photo::Photo& p, const photo::Book& book, const QString& file) {
    QImage img(800, 1000, QImage::Format_RGB32);
    img.fill(QColor(250, 247, 236));
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 3));
    g.drawRect(20, 20, 760, 960);
    QFont f = g.font();
    f.setPixelSize(22);
    g.setFont(f);
    g.drawText(QRect(50, 40, 700, 80), Qt::AlignLeft | Qt::TextWordWrap, QString::fromStdString(book.description));
    f.setPixelSize(44);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(50, 130, 700, 60), Qt::AlignLeft, QString::fromStdString(p.photoLabel));
    f.setPixelSize(22);
    f.setBold(false);
    g.setFont(f);
    g.drawText(QRect(50, 190, 700, 30), Qt::AlignLeft,
               QStringLiteral("Book %1    Group %2")
                   .arg(QString::fromStdString(book.label), QString::fromStdString(p.groupLabel)));
    g.drawLine(50, 235, 750, 235);
    int y = 260;
    // One line per data-sheet row, 44 px apart starting at y = 260: the label on the left, its
    // text right-aligned.
    for (const photo::SheetRow& row : photo::BuildDataSheet(p, book)) {
        g.drawText(QRect(50, y, 480, 40), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(row.label));
        g.drawText(QRect(280, y, 470, 40), Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(row.text));
        y += 44;
    }
    g.end();
    // PNG is lossless; the 60 only sets how hard Qt compresses.
    img.save(file, "PNG", 60);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: sorrelby-mkimages photo.mdb OUT_FOLDER withheld.txt\n";
        return 2;
    }
    // Must be set before QGuiApplication is constructed so painting works without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::set<std::string> withheld;
    QFile list(QString::fromLocal8Bit(argv[3]));
    // If the list cannot be opened, nothing is withheld. Lines are trimmed, and blanks and lines
    // starting with '#' are skipped.
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&list);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (!line.isEmpty() && !line.startsWith('#')) withheld.insert(line.toStdString());
        }
    }
    try {
        auto library = photo::PhotoLibrary::open(argv[1]);
        const QDir out(QString::fromLocal8Bit(argv[2]));
        for (const photo::Book& book : library.books()) {
            const QString folder = out.filePath(QString::fromStdString(book.label));
            // Each book folder is emptied and recreated, so stale images disappear and withheld
            // files are absent.
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            for (const photo::Photo& p : library.photosOfBook(book.label)) {
                // Entries are matched as "book,file", e.g. "TB-1,1a.jpg". An empty image name
                // draws nothing.
                if (!p.photoPic.empty() && !withheld.count(book.label + "," + p.photoPic)) {
                    drawPhoto(p, folder + '/' + QString::fromStdString(p.photoPic));
                }
                if (!p.dataPic.empty() && !withheld.count(book.label + "," + p.dataPic)) {
                    drawPlate(p, book, folder + '/' + QString::fromStdString(p.dataPic));
                }
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "sorrelby-mkimages: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
