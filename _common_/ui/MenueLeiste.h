#pragma once

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenuBar;
class QObject;
struct MenuEintrag;

// Builds a menu table into the menu bar: one menu a top entry, popups nested, "text\tStrg+X"
// as text and shortcut. Every command's action goes into aktionen by its id and calls befehl
// with the id while kontext lives.
void FuelleMenueleiste(QMenuBar &leiste, const std::vector<MenuEintrag> &menue, QObject &kontext,
                       std::map<int, QAction *> &aktionen, const std::function<void(int)> &befehl);
