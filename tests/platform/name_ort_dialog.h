#pragma once

// Small dialogs of the key tests: two text fields, name and place, for windows opened more than
// once; a mass, a signed difference and a name, for what number fields refuse, also opened on
// stored texts.

#include "platform/ControlsLayout.h"
#include "platform/Dialog.h"

#include <string>

namespace dialogtest {

class NameOrtDlg : public pf::Dialog
{
public:
    static constexpr int IdName = 1001, IdOrt = 1003;
    explicit NameOrtDlg(int vorlage) : pf::Dialog(vorlage, "Test")
    {
        setLayout(pf::vbox({pf::form({{addStatic(1000, "Name:"), addEdit(IdName)},
                                      {addStatic(1002, "Ort:"), addEdit(IdOrt)}}),
                            addOkCancel()}));
    }
    std::string m_name = "alt";
    std::string m_ort = "Ort";

protected:
    bool exchange(bool save) override
    {
        exchangeText(save, IdName, m_name);
        exchangeText(save, IdOrt, m_ort);
        return true;
    }
};

class ZahlDlg : public pf::Dialog
{
public:
    static constexpr int IdMasse = 1001, IdDifferenz = 1003, IdName = 1005;
    explicit ZahlDlg(int vorlage) : pf::Dialog(vorlage, "Test")
    {
        setLayout(
            pf::vbox({pf::form({{addStatic(1000, "Masse [g]:"), addEdit(IdMasse, pf::EditNumber)},
                                {addStatic(1002, "Differenz:"),
                                 addEdit(IdDifferenz, pf::EditNumber | pf::EditSigned)},
                                {addStatic(1004, "Name:"), addEdit(IdName)}}),
                      addOkCancel()}));
    }
};

// The number dialog opened on stored texts; the name, if a length is given, takes no more.
class GespeichertDlg : public ZahlDlg
{
public:
    explicit GespeichertDlg(int namenLaenge = 0) : ZahlDlg(620)
    {
        if (namenLaenge > 0)
            setLimit(IdName, namenLaenge);
    }
    std::string m_masse, m_differenz, m_name;

protected:
    bool exchange(bool save) override
    {
        exchangeText(save, IdMasse, m_masse);
        exchangeText(save, IdDifferenz, m_differenz);
        exchangeText(save, IdName, m_name);
        return true;
    }
};

} // namespace dialogtest
