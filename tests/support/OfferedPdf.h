#pragma once

#include <QPrinter>
#include <QRegularExpression>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace pmtest {

// The file that the desktop's print dialog (Qt's, on X11) offers for printing into a PDF file
// when nothing was printed into one before: in the folder it starts in, the printer's document
// name cut at its last dot that a non-blank follows, and ".pdf"; "print.pdf" without a name.
// The tests show no dialog, so they put the printer where the dialog would.
inline std::filesystem::path offeredPdf(const std::filesystem::path &folder,
                                        const QPrinter &printer)
{
    const QString name = printer.docName();
    if (name.isEmpty())
        return folder / "print.pdf";
    const QRegularExpressionMatch cut =
        QRegularExpression(QStringLiteral("(.*)\\.\\S+")).match(name);
    return folder /
           ((cut.hasMatch() ? cut.captured(1) : name) + QStringLiteral(".pdf")).toStdString();
}

// A name the file can have in that folder here and on a Windows share.
inline void expectValidFileIn(const std::filesystem::path &folder,
                              const std::filesystem::path &file)
{
    EXPECT_EQ(file.parent_path(), folder) << file;
    const std::string name = file.filename().string();
    EXPECT_LE(name.size(), 255u) << name;
    EXPECT_NE(name.front(), ' ') << name;
    for (const char c : name) {
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 ||
                     std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            << name;
    }
}

} // namespace pmtest
