#pragma once

// Both base-data dialogs driven as the user drives them: their day and time rows, the ways to
// leave them, and a record of either kind opened in them.

#include "DialogBefehle.h"
#include "GrundBase.h"
#include "Grunddaten.h"
#include "GrunddatenDlg.h"
#include "GrunddatenGSDlg.h"
#include "NeuerVersuch.h"
#include "Versuch.h"
#include "platform/Dialog.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "Tippen.h"
#include "neutest_support.h"

namespace grunddatentest {

// Both base-data dialogs: ids of their sampling [0] and testing [1] rows.
struct Dialogart
{
    const char *name;
    bool gs;
    int datum[2];
    int zeit[2];
};
const Dialogart kDialoge[] = {
    {"Grunddaten",
     false,
     {CGrunddatenDlg::IDC_ENTNAHME_DATUM, CGrunddatenDlg::IDC_PRUEF_DATUM},
     {CGrunddatenDlg::IDC_ENTNAHME_ZEIT, CGrunddatenDlg::IDC_PRUEF_ZEIT}},
    {"Grunddaten Gleisschotter",
     true,
     {CGrunddatenGSDlg::IDC_ENTNAHME_DATUM, CGrunddatenGSDlg::IDC_PRUEF_DATUM},
     {CGrunddatenGSDlg::IDC_ENTNAHME_ZEIT, CGrunddatenGSDlg::IDC_PRUEF_ZEIT}},
};
// The record parts of sampling and testing day.
constexpr int kTeil[2] = {11, 9};
const char *const kZeile[2] = {"Entnahme", "Prüfung"};

// How the user leaves the dialog.
enum class Ende { Return, KlickAufOk, TabUndKlick };
inline const char *Name(Ende e)
{
    return e == Ende::Return ? "Return" : e == Ende::KlickAufOk ? "Klick auf OK" : "Tab, Klick";
}

// Leaves the dialog as the user does; true when it closed.
inline bool Beende(pf::ModalDialog &d, Ende wie)
{
    if (wie == Ende::Return) {
        pmtest::Taste(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        if (wie == Ende::TabUndKlick)
            pmtest::Taste(QApplication::focusWidget(), Qt::Key_Tab);
        pmtest::Klicke(d.control(pf::IdOk));
    }
    return d.hasEnded();
}

class GrunddatenDialoge : public neutest::Umgebung
{
protected:
    static CVersuch Versuch(bool gs, const std::string &nummer)
    {
        CNeuerVersuchVorgaben vg;
        vg.strBetreiberNr = "7";
        vg.strWerkNr = "12";
        vg.strHeute = "20240315";
        vg.strZeitstempel = "240315093000";
        CVersuch v;
        UebernehmeMaterial(
            v,
            gs ? neutest::Material("SDM-DBDBDB-GS-0001", "Gleisschotter", "22.4 31.5")
               : neutest::Material("SDM-1", "Splitt 2/8", "2 4 8"),
            true, vg, nummer);
        v.InitPruefarten();
        return v;
    }

    // The base data of the record with the steps inside the shown dialog; true on OK.
    bool Grunddaten(CVersuch &v, const std::function<void(CGrundBase &)> &schritte)
    {
        pf::ModalDriverScope treiber([&](pf::ModalDialog &w) {
            pmtest::ZeigeAktiv(w);
            schritte(w.as<CGrundBase>());
            if (!w.hasEnded())
                w.endDialog(pf::IdCancel);
        });
        return OnGrunddaten(v, m_lauf, m_einst, nullptr);
    }
};

// The printed remark of either dialog, typed into as the user does.
class DruckBemerkungDialoge : public GrunddatenDialoge
{
protected:
    static QPlainTextEdit *Box(CGrundBase &d)
    {
        return d.controlAs<QPlainTextEdit>(CGrundBase::IDC_BEMERKUNG_DRUCK);
    }

    // Into the box with a click, at the end of what it holds.
    static QPlainTextEdit *GeheHinein(CGrundBase &d)
    {
        QPlainTextEdit *box = Box(d);
        pmtest::Klicke(box);
        EXPECT_EQ(QApplication::focusWidget(), box);
        box->moveCursor(QTextCursor::End);
        QToolTip::hideText();
        return box;
    }
};

} // namespace grunddatentest
