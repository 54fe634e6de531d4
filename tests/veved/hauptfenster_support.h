#pragma once

#include "MainFrame.h"
#include "SchieberPPage.h"
#include "SonstigesPPage.h"
#include "Tippen.h"
#include "VevedFixture.h"
#include "VevedView.h"
#include "platform/Print.h"

#include <QApplication>
#include <QPrinter>
#include <filesystem>
#include <memory>

namespace vevedtest {

// A mix opened in its main window, which the test leaves unchanged and closed.
class HauptfensterFixture : public VevedFixture
{
protected:
    // The mix in its main window, shown and active.
    veved::CVevedView &Oeffne(const std::filesystem::path &pfad, bool temporaer = false)
    {
        auto *view = new veved::CVevedView(pfad.string(), temporaer);
        m_frame = std::make_unique<veved::CMainFrame>(view);
        view->initialUpdate();
        pmtest::ZeigeAktiv(*m_frame);
        return *view;
    }
    void TearDown() override
    {
        if (m_frame) {
            m_frame->GetView()->m_bGeaendert = false;
            m_frame.reset();
        }
        VevedFixture::TearDown();
    }

    std::unique_ptr<veved::CMainFrame> m_frame;
};

// Clicked into, everything selected, the text typed (empty: the field emptied).
inline void TippeNeu(QWidget *feld, const char *text)
{
    pmtest::Klicke(feld);
    ASSERT_EQ(QApplication::focusWidget(), feld);
    pmtest::Taste(feld, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    if (*text)
        pmtest::Tippe(QString::fromUtf8(text));
    else
        pmtest::Taste(feld, Qt::Key_Backspace);
}

// A field the user types into before a save: its slider or last page, and where it stands there.
struct Feld
{
    const char *name;
    int seite;
    QWidget *(*finde)(veved::CVevedView &);

    QWidget *zeige(veved::CVevedView &v) const
    {
        v.ZeigeSeite(seite);
        return finde(v);
    }
};

inline const Feld kBezeichnung{"Bezeichnung", 3, [](veved::CVevedView &v) {
                                   return v.GetSonstigesSeite().control(
                                       veved::CSonstigesPPage::IDC_NAME);
                               }};
inline const Feld kKopfLinks{"Kopftext links", 3, [](veved::CVevedView &v) {
                                 return v.GetSonstigesSeite().control(
                                     veved::CSonstigesPPage::IDC_KOPF_LINKS);
                             }};
inline const Feld kKopfRechts{"Kopftext rechts", 3, [](veved::CVevedView &v) {
                                  return v.GetSonstigesSeite().control(
                                      veved::CSonstigesPPage::IDC_KOPF_RECHTS);
                              }};
inline const Feld kBemerkung{"Bemerkung", 3, [](veved::CVevedView &v) {
                                 return v.GetSonstigesSeite().control(
                                     veved::CSonstigesPPage::IDC_BEMERKUNG);
                             }};
inline const Feld kPreis{"Preis", 0, [](veved::CVevedView &v) {
                             return v.GetSchieberSeite(0).control(veved::CSchieberPPage::IDC_PREIS +
                                                                  1);
                         }};

// The page preview of the window's mix, printed into the PDF file instead of shown.
inline void Seitenansicht(veved::CMainFrame &f, const std::filesystem::path &pdf)
{
    pf::setPrintDriver([&](pf::PrintStep, QPrinter &drucker) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    f.OnBefehl(57609);
    pf::setPrintDriver({});
}

} // namespace vevedtest
