/*
 * Makes each command's QAction on the first Hole for its id and keeps it in a map, so menus and
 * the toolbar share one action per id. Each action is a child of the owner, carries its id as
 * data, and when triggered calls the command handler with that id.
 */
#include "BefehlsAktionen.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

CBefehlsAktionen::CBefehlsAktionen(QObject *besitzer, Befehl befehl, Einrichten einrichten)
    : m_pBesitzer(besitzer), m_befehl(std::move(befehl)), m_einrichten(std::move(einrichten))
{
}

QAction *CBefehlsAktionen::Hole(int id)
{
    if (QAction *vorhanden = Finde(id))
        return vorhanden;
    auto *aktion = new QAction(m_pBesitzer);
    aktion->setData(id);
    // With the owner as context object, Qt drops the connection once the owner is destroyed.
    QObject::connect(aktion, &QAction::triggered, m_pBesitzer, [this, id] { m_befehl(id); });
    if (m_einrichten)
        m_einrichten(id, *aktion);
    m_aktionen.emplace(id, aktion);
    return aktion;
}

QAction *CBefehlsAktionen::Finde(int id) const
{
    const auto it = m_aktionen.find(id);
    return it == m_aktionen.end() ? nullptr : it->second;
}

void CBefehlsAktionen::FuelleSymbolleiste(QToolBar &leiste, std::span<const int> ids,
                                          QIcon (*bild)(int))
{
    for (int id : ids) {
        if (id == 0) {
            leiste.addSeparator();
            continue;
        }
        QAction *a = Hole(id);
        a->setIcon(bild(id));
        leiste.addAction(a);
    }
}
