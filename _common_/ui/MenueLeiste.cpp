/*
 * Walks a menu table recursively. Separators are added as they are, popups recurse into a submenu,
 * and commands become actions. A command's text before a tab is its label, and the part after the
 * tab is its shortcut, with "Strg" replaced by "Ctrl". Each trigger is connected with kontext as
 * the receiver, so the connection ends when kontext is destroyed.
 */
#include "MenueLeiste.h"

#include "LangFile.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

void FuelleMenue(QMenu *menue, const std::vector<MenuEintrag> &eintraege, QObject &kontext,
                 std::map<int, QAction *> &aktionen, const std::function<void(int)> &befehl)
{
    for (const MenuEintrag &e : eintraege) {
        if (e.separator) {
            menue->addSeparator();
        } else if (e.popup) {
            FuelleMenue(menue->addMenu(QString::fromStdString(e.text)), e.eintraege, kontext,
                        aktionen, befehl);
        } else {
            const QString text = QString::fromStdString(e.text);
            QAction *a = menue->addAction(text.section('\t', 0, 0));
            if (text.contains('\t'))
                a->setShortcut(QKeySequence(text.section('\t', 1).replace("Strg", "Ctrl")));
            const int id = e.id;
            QObject::connect(a, &QAction::triggered, &kontext, [befehl, id] { befehl(id); });
            // An id that appears twice keeps only its last action in the map, though both actions
            // still call befehl.
            aktionen[id] = a;
        }
    }
}

} // namespace

void FuelleMenueleiste(QMenuBar &leiste, const std::vector<MenuEintrag> &menue, QObject &kontext,
                       std::map<int, QAction *> &aktionen, const std::function<void(int)> &befehl)
{
    // Of a top entry, only its text and its entries are used.
    for (const MenuEintrag &e : menue)
        FuelleMenue(leiste.addMenu(QString::fromStdString(e.text)), e.eintraege, kontext, aktionen,
                    befehl);
}
