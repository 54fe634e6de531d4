#include "PersListCtrl.h"

#include "AppEinstellungen.h"
#include "StringTool.h"
#include "Zahlen.h"

#include <QHeaderView>

CPersListCtrl::CPersListCtrl(QWidget *parent) : pf::ListView(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setColumnCount(0);
    setHeaderLabels({});
    header()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

CPersListCtrl::~CPersListCtrl()
{
    SpeichereSpaltenbreiten();
}

void CPersListCtrl::LadeSpaltenbreiten(std::string_view sektion, std::string_view eintrag,
                                       std::string_view vorgabe)
{
    m_strSektion = std::string(sektion);
    m_strEintrag = std::string(eintrag);
    const CStringTool breiten(GetProfil().GetProfileString(sektion, eintrag, vorgabe));
    for (int i = 0;; ++i) {
        const std::string feld = breiten.GetField(';', i);
        if (feld.empty())
            break;
        if (i < columnCount())
            setColumnWidth(i, std::max(0, ParseLeadingInt(feld)));
    }
}

void CPersListCtrl::SpeichereSpaltenbreiten()
{
    if (m_strSektion.empty() || m_strEintrag.empty())
        return;
    std::string breiten;
    for (int i = 0; i < header()->count(); ++i)
        breiten += std::to_string(header()->sectionSize(i)) + ";";
    GetProfil().WriteProfileString(m_strSektion, m_strEintrag, breiten);
}
