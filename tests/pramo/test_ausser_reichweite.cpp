#include "PmGridCtrl.h"
#include "StringTool.h"
#include "Tippen.h"
#include "Versuch.h"
#include "WBSDlg01.h"
#include "pmDialog.h"
#include "test_liste.h"
#include "wbs_versuch.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace listetest;

namespace {

class AusserReichweite : public ListeTest
{
protected:
    void OeffneGroesse(CVersuch &v, const std::function<void(CWBSDlg01 &)> &benutzer)
    {
        auto ansicht = AnsichtMitGewaehltem(v);
        {
            pf::ModalDriverScope scope([&](pf::ModalDialog &w) {
                if (auto *g = dynamic_cast<CWBSDlg01 *>(&w))
                    benutzer(*g);
            });
            ansicht->FuehreTestmethodeAus("VA_WBS");
        }
        v = Zeile(*ansicht, 0);
    }
};

} // namespace

// A stored length the field would refuse stays as it stands: a key can only shorten it, as in the
// dialog's number fields, and what is left of it is then a number again.
TEST_F(AusserReichweite, StoneGridCellWithAStoredTextRefusesKeysAsANumberFieldDoes)
{
    const std::string dreihundert(300, '9');
    struct Fall
    {
        std::string gespeichert;
        bool zuruecktaste; // one character taken away, else "abc7" typed
        std::string danach;
    };
    const Fall faelle[] = {
        {"999999999999999", false, "999999999999999.0"},
        {"1234567890123456", false, "1234567890123456"},
        {"1234567890123456", true, "123456789012345.0"},
        {"1e999", false, "1e999"},
        {dreihundert, false, dreihundert},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert.substr(0, 20));
        CVersuch g = wbstest::WbsVersuch("1||CP 63/180|");
        g.SetFeldTeil(26, 5, f.gespeichert + "@");
        OeffneGroesse(g, [&](CWBSDlg01 &s) {
            pmtest::ZeigeAktiv(s);
            ASSERT_TRUE(s.setActivePage(1));
            auto *gitter = s.m_pageSt.controlAs<CPmGridCtrl>(CWBS1PropPageSt::IDC_GITTER);
            gitter->setFocus(Qt::OtherFocusReason);
            gitter->setCurrentCell(2, 1);
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_F2);
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_End);
            if (f.zuruecktaste)
                pmtest::Taste(QApplication::focusWidget(), Qt::Key_Backspace);
            else
                pmtest::Tippe("abc7");
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(gitter->GetZellText(2, 1), f.danach);
            s.press(pf::IdOk);
        });
        EXPECT_EQ(CStringTool(g.GetFeldTeil(26, 5)).GetField('@', 0), f.danach);
    }
}
