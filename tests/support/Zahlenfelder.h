#pragma once

// Numbers typed the way the laboratory types them, for the sweeps over the number fields of the
// programs' windows: every separator a user takes for the decimal point, a field left by Tab
// (the window sees it lose the focus) or ended by Return (OK with the focus still in it).

#include "platform/Controls.h"
#include "platform/Dialog.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <string>
#include <vector>

namespace zahlenfelder {

// '.' first: it is the form the others must end up as.
inline const std::vector<std::string> kTrenner = {".", ",", ":", ";"};

enum class Weg { Tab, Return };
inline const std::vector<Weg> kWege = {Weg::Tab, Weg::Return};
inline const char *Name(Weg w)
{
    return w == Weg::Tab ? "Tab" : "Return";
}

// The single-line edit of the id when the user can type into it now.
inline QLineEdit *Eingabefeld(const pf::ControlHost &w, int id)
{
    if (w.kind(id) != pf::ControlKind::Edit)
        return nullptr;
    auto *feld = w.controlAs<QLineEdit>(id);
    if (!feld || feld->isReadOnly() || !feld->isEnabled() || !feld->isVisibleTo(w.widget()))
        return nullptr;
    return feld;
}

// A number field refuses a letter; a text field takes it.
inline bool IstZahlenfeld(const QLineEdit &feld)
{
    const QValidator *v = feld.validator();
    if (!v)
        return false;
    QString text = QStringLiteral("a");
    int pos = 1;
    return v->validate(text, pos) == QValidator::Invalid;
}

struct Eingaben
{
    std::vector<int> zahlen; // number fields, in creation order
    std::vector<int> texte;  // the other single-line edits the user can type into
};

inline Eingaben Eingabefelder(const pf::ControlHost &w)
{
    Eingaben e;
    for (const int id : w.controlIds())
        if (QLineEdit *feld = Eingabefeld(w, id))
            (IstZahlenfeld(*feld) ? e.zahlen : e.texte).push_back(id);
    return e;
}

// Key by key, as the keyboard sends them, into the field that has the focus: the field keeps it,
// so the window sees no leaving.
inline void Tippe(pf::ControlHost &w, int id, const std::string &text)
{
    QLineEdit *feld = w.controlAs<QLineEdit>(id);
    if (!feld)
        return;
    w.focusControl(id);
    feld->selectAll();
    for (const QChar c : QString::fromStdString(text)) {
        QKeyEvent druck(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(feld, &druck);
        QKeyEvent los(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(feld, &los);
    }
}

// Types the text into the field: with Tab the field is left after it, with Return it keeps
// the focus (Ok ends the window then).
inline bool Eingabe(pf::ControlHost &w, int id, const std::string &text, Weg weg)
{
    if (!Eingabefeld(w, id))
        return false;
    if (weg == Weg::Tab)
        return w.type(id, text);
    Tippe(w, id, text);
    return true;
}

// OK the user's way: a click on the button after Tab, Return in the field otherwise.
inline void Ok(pf::ModalDialog &d, int id, Weg weg)
{
    if (weg == Weg::Tab) {
        d.press(pf::IdOk);
        return;
    }
    d.focusControl(id);
    static_cast<QDialog &>(d).accept();
}

} // namespace zahlenfelder
