#pragma once

#include "LithspecView.h"
#include "MainFrame.h"
#include "MaterialListCtrl.h"
#include "lithspec_support.h"

#include <string>

// The started lithspec's list of definitions, chosen in as the user chooses.
class LithspecAnsicht : public LithspecOrdner
{
public:
    lithspec::CLithspecView &View() { return *m_lauf->Hauptfenster()->GetAnsicht(); }
    void Waehle(int zeile)
    {
        CMaterialListCtrl &liste = *View().GetListe();
        liste.clearSelection();
        liste.setCurrentItem(liste.topLevelItem(zeile));
        liste.topLevelItem(zeile)->setSelected(true);
    }

    // Lithspec started again on one definition whose base price has the day; the file's bytes
    // before the start in datei.
    bool StarteMitGrundpreis(const std::string &tag, std::string &datei)
    {
        Definitionen({std::string("{0}{SDM-240101120000001|Kies 0/16|2.0 16.0|||}{1|0.02|100.0}"
                                  "{|||12.50|") +
                      tag + "}{}{}{}"});
        datei = DateiInhalt();
        m_lauf.reset();
        pf::releaseInstanceLocks();
        return Starte();
    }
};
