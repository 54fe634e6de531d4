/*
 * Keeps a list's column widths in the application profile, under the section and entry given to
 * LadeSpaltenbreiten, which also remembers them for saving. Loading reads the stored widths, or
 * the default list when none are stored, and scales only the defaults to the list's font.
 * PasseVorgabeBreitenAn then widens default-sized columns to their contents. The destructor writes
 * every header section size back.
 */
#include "PersListCtrl.h"

#include "AppEinstellungen.h"
#include "StringTool.h"
#include "Zahlen.h"
#include "platform/Fonts.h"

#include <QHeaderView>
#include <algorithm>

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
    const std::string gespeichert = GetProfil().GetProfileString(sektion, eintrag, "");
    // Widths the user stored stay; the defaults are made for the original system font.
    const bool standard = gespeichert.empty();
    m_bVorgabe = standard;
    const CStringTool breiten(standard ? std::string(vorgabe) : gespeichert);
    for (int i = 0;; ++i) {
        const std::string feld = breiten.GetField(';', i);
        if (feld.empty())
            break;
        // A negative number becomes 0; numbers for columns the list does not have are read but not
        // applied.
        const int breite = std::max(0, ParseLeadingInt(feld));
        if (i < columnCount())
            setColumnWidth(i, standard ? pf::scaleTextPixels(breite, font()) : breite);
    }
}

void CPersListCtrl::PasseVorgabeBreitenAn()
{
    if (!m_bVorgabe)
        return;
    for (int i = 0; i < columnCount(); ++i)
        if (columnWidth(i) > 0)
            setColumnWidth(i, std::max({columnWidth(i), sizeHintForColumn(i),
                                        header()->sectionSizeHint(i)}));
}

void CPersListCtrl::SpeichereSpaltenbreiten()
{
    // Without an earlier LadeSpaltenbreiten nothing is written, as when the destructor runs on a
    // list that was never loaded.
    if (m_strSektion.empty() || m_strEintrag.empty())
        return;
    std::string breiten;
    for (int i = 0; i < header()->count(); ++i)
        breiten += std::to_string(header()->sectionSize(i)) + ";";
    GetProfil().WriteProfileString(m_strSektion, m_strEintrag, breiten);
}
