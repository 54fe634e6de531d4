#pragma once

// A PDF page's words with their boxes, read back with pdftotext -bbox. Header only.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pmtest {

struct PdfWort
{
    double xMin, yMin, xMax, yMax; // points, y down from the sheet's top
    std::string text;
};

inline constexpr double kPunktJeEinheit = 72.0 / 2540.0; // points per 0.01 mm
// Ascent and descent of the fixed-pitch face over its size, as pdftotext boxes its words.
inline constexpr double kMonoZelleJeGroesse = (1705.0 + 615.0) / 2048.0;

inline bool HatPdftotext()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

// The words of one page of a PDF in the order pdftotext reads them.
inline std::vector<PdfWort> PdfWoerter(const std::filesystem::path &pdf, int seite = 1)
{
    QProcess proc;
    const QString s = QString::number(seite);
    proc.start(QStandardPaths::findExecutable("pdftotext"),
               {"-bbox", "-f", s, "-l", s, QString::fromStdString(pdf.string()), "-"});
    EXPECT_TRUE(proc.waitForFinished(30000));
    const QString html = QString::fromUtf8(proc.readAllStandardOutput());
    static const QRegularExpression wort(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWort> woerter;
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The words come as XHTML text.
        QString text = m.captured(5);
        text.replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&amp;", "&");
        woerter.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(),
                           m.captured(3).toDouble(), m.captured(4).toDouble(), text.toStdString()});
    }
    return woerter;
}

// Whether one word prints over the other. pdftotext boxes a word with its font's whole ascent
// and descent, so lines and turned columns set at their spacing touch by a fifth of a box; a
// word printed over another covers more of it both ways.
inline bool Ueberdecken(const PdfWort &a, const PdfWort &b)
{
    constexpr double kAnteil = 0.25;
    const double x = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
    const double y = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
    return x > kAnteil * std::min(a.xMax - a.xMin, b.xMax - b.xMin) &&
           y > kAnteil * std::min(a.yMax - a.yMin, b.yMax - b.yMin);
}

// The words of a page that leave a sheet of this size in points, and the pairs that print over
// each other, one line each; empty when the page fits.
inline std::vector<std::string>
WoerterAusserhalbOderUebereinander(const std::vector<PdfWort> &woerter, double breite, double hoehe)
{
    const auto box = [](const PdfWort &w) {
        return "\"" + w.text + "\" [" + std::to_string(w.xMin) + "," + std::to_string(w.yMin) +
               " - " + std::to_string(w.xMax) + "," + std::to_string(w.yMax) + "]";
    };
    std::vector<std::string> fehler;
    for (const PdfWort &w : woerter)
        if (w.xMin < 0 || w.yMin < 0 || w.xMax > breite || w.yMax > hoehe)
            fehler.push_back(box(w) + " leaves the paper");
    for (std::size_t i = 0; i < woerter.size(); ++i)
        for (std::size_t j = i + 1; j < woerter.size(); ++j)
            if (Ueberdecken(woerter[i], woerter[j]))
                fehler.push_back(box(woerter[i]) + " over " + box(woerter[j]));
    return fehler;
}

// A printed file kept in the folder that PM_BERICHT_AUSGABE names, for a developer to look at.
inline void BehaltePdf(const std::filesystem::path &pdf)
{
    if (const char *ordner = std::getenv("PM_BERICHT_AUSGABE")) {
        std::error_code ec;
        std::filesystem::copy_file(pdf, std::filesystem::path(ordner) / pdf.filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
}

} // namespace pmtest
