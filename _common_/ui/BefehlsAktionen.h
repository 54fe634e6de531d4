#pragma once

#include <functional>
#include <map>
#include <span>
#include <utility>

class QAction;
class QIcon;
class QObject;
class QToolBar;

// The actions of a main window's menus and toolbar: one per command id, made on first use,
// carrying its id and sending it to the window's command handler when triggered.
class CBefehlsAktionen
{
public:
    using Befehl = std::function<void(int id)>;
    // What a command's action gets once, when it is made (a shortcut, a check mark).
    using Einrichten = std::function<void(int id, QAction &aktion)>;

    CBefehlsAktionen(QObject *besitzer, Befehl befehl, Einrichten einrichten = {});
    // The window owns the actions and handles their commands.
    template <class Fenster>
    CBefehlsAktionen(Fenster *fenster, bool (Fenster::*befehl)(int), Einrichten einrichten = {})
        : CBefehlsAktionen(
              fenster, [fenster, befehl](int id) { (fenster->*befehl)(id); }, std::move(einrichten))
    {
    }

    QAction *Hole(int id);
    // nullptr when the command has no action yet.
    QAction *Finde(int id) const;
    const std::map<int, QAction *> &Alle() const { return m_aktionen; }

    // The actions of ids with their pictures; 0 stands for a separator.
    void FuelleSymbolleiste(QToolBar &leiste, std::span<const int> ids, QIcon (*bild)(int));

private:
    QObject *m_pBesitzer;
    Befehl m_befehl;
    Einrichten m_einrichten;
    std::map<int, QAction *> m_aktionen;
};
