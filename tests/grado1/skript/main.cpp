// The scripted user of the sieve-analysis program, for tests only: the real program with a
// script that types, presses, runs commands and answers message boxes and modal dialogs.
//
// GRADO1_SKRIPT names the script, one step a line:
//   antwort Ja|Nein|Abbrechen|Ok    next message box (all answers are queued before the start)
//   modal ok|abbrechen [<id>=<text>|<id>#<index>|<id>! ...]  next modal dialog (queued
//                                   likewise), after typing texts, choosing items, pressing
//   feld <n> <text>                 sets field n of the record
//   einstellungen                   as if the settings dialog had been confirmed
//   einrichtung <paper> hoch|quer   next printer set-up dialog's choice (queued likewise)
//   befehl <id>                     a command of the main window
//   aktion <id>                     the menu or toolbar action of a command, as a click
//   druecke <id> / tippe <id> <text> on the evaluation page
//   eingabe <id> <text>             types on the page of the current kind of sieving
//   tab <n>                         shows tab n of the main view
//   zustand                         writes the window's state to GRADO1_ZUSTAND
//   bilder <name>                   grabs every tab to <name>_<tab>.png in GRADO1_BILDER
//   platz <name>                    writes where the window opened (frame, its minimum size
//                                   with the frame, the screen's available area) to
//                                   GRADO1_ZUSTAND and grabs it to <name>_<screen>.png in
//                                   GRADO1_BILDER
//   schliessen                      closes the main window
//   gehe <id>                       Tab into entry <id> of the page of the current kind of
//                                   sieving (its text selected)
//   tabulator                       the Tab key into the widget that has the focus
//   text <id>                       writes "text:<id>:<text>:<cursor>" of that entry
//   hinweis                         writes "hinweis:" and the note shown at a field, if any
//   fremd                           another window is activated, then the main window again
//   teil <f> <p>                    writes "teil:<f>,<p>:" and that part of the record
// GRADO1_PROTOKOLL, when set, receives the text of every message box, one "|"-joined line each.
// GRADO1_PDF, when set, is where the print commands print to instead of asking.
// GRADO1_ZUSTAND also receives a line for every printer set-up shown ("einrichtung: <paper>
// hoch|quer", what it showed) and every print job ("druck: <paper> hoch|quer").
// GRADO1_SCHRIFT, when set, is the point size of the application's font.

#include "FooApp.h"
#include "Grado1View.h"
#include "MainFrame.h"
#include "PropPage1.h"
#include "PropPage4.h"
#include "PropPageNass.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Print.h"
#include "platform/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPrinter>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

pf::Answer Antwort(const std::string &wort)
{
    if (wort == "Ja")
        return pf::Answer::Yes;
    if (wort == "Nein")
        return pf::Answer::No;
    if (wort == "Abbrechen")
        return pf::Answer::Cancel;
    return pf::Answer::Ok;
}

struct Modal
{
    int knopf = pf::IdCancel;
    std::vector<std::string> eingaben; // "<id>=<text>", "<id>#<index>", "<id>!"
};

Modal LiesModal(const std::string &rest)
{
    std::istringstream in(rest);
    std::string wort;
    in >> wort;
    Modal m;
    m.knopf = wort == "ok" ? pf::IdOk : pf::IdCancel;
    while (in >> wort)
        m.eingaben.push_back(wort);
    return m;
}

std::string AnAus(bool an)
{
    return an ? "an" : "aus";
}

void Protokolliere(const std::string &zeile)
{
    if (const char *datei = std::getenv("GRADO1_ZUSTAND"))
        std::ofstream(datei, std::ios::binary | std::ios::app) << zeile << "\n";
}

std::string Papier(const pf::PrinterSetup &s)
{
    return s.paper + (s.orientation == pf::Orientation::Landscape ? " quer" : " hoch");
}

void SchreibeZustand(grado1::CMainFrame &frame)
{
    const char *datei = std::getenv("GRADO1_ZUSTAND");
    if (!datei)
        return;
    std::ofstream aus(datei, std::ios::binary | std::ios::app);
    grado1::CGrado1View &v = frame.GetAnsicht();
    aus << "titel:" << frame.windowTitle().toStdString() << "\n";
    aus << "tab:" << v.GetTab() << "\n";
    for (int id : {grado1::CGrado1View::k3Siebungen, grado1::CGrado1View::k2Stufen})
        aus << id << ":" << (v.controlShown(id) ? "sichtbar " : "versteckt ")
            << AnAus(v.controlEnabled(id)) << "\n";
    for (int id : {grado1::CMainFrame::kSpeichern, grado1::CMainFrame::kEinstellungen})
        aus << id << ":" << AnAus(frame.GetAktion(id)->isEnabled()) << "\n";
}

// Every control that shows lies inside its parent and has the room it asks for.
void PruefeAbgeschnitten(const pf::ControlHost &host, int tab, std::ofstream &aus)
{
    for (int id : host.controlIds()) {
        QWidget *w = host.control(id);
        if (!w->isVisibleTo(host.widget()))
            continue;
        const QSize noetig = w->minimumSizeHint();
        if (w->width() < noetig.width() || w->height() < noetig.height() ||
            !w->parentWidget()->rect().contains(w->geometry()))
            aus << "abgeschnitten:" << tab << ":" << id << "\n";
    }
}

void Bilder(grado1::CMainFrame &frame, const std::string &name)
{
    const char *ordner = std::getenv("GRADO1_BILDER");
    const char *datei = std::getenv("GRADO1_ZUSTAND");
    if (!ordner || !datei)
        return;
    std::ofstream aus(datei, std::ios::binary | std::ios::app);
    grado1::CGrado1View &v = frame.GetAnsicht();
    const int vorher = v.GetTab();
    for (int tab = 0; tab < 4; ++tab) {
        v.controlAs<QTabBar>(grado1::CGrado1View::kTabs)->setCurrentIndex(tab);
        frame.layout()->activate();
        frame.grab().save(QString::fromStdString(
            (std::filesystem::path(ordner) / (name + "_" + std::to_string(tab) + ".png"))
                .string()));
        PruefeAbgeschnitten(v, tab, aus);
        if (auto *seite = dynamic_cast<pf::ControlHost *>(v.GetSeite(tab)))
            PruefeAbgeschnitten(*seite, tab, aus);
    }
    v.controlAs<QTabBar>(grado1::CGrado1View::kTabs)->setCurrentIndex(vorher);
}

std::string Zahlen(std::initializer_list<int> zahlen)
{
    std::string text;
    for (int z : zahlen)
        text += (text.empty() ? "" : " ") + std::to_string(z);
    return text;
}

void Platz(grado1::CMainFrame &frame, const std::string &name)
{
    QApplication::processEvents();
    const QRect r = frame.frameGeometry();
    const QRect g = frame.geometry();
    const QSize m = frame.minimumSize().expandedTo(frame.minimumSizeHint()) +
                    QSize(r.width() - g.width(), r.height() - g.height());
    const QRect b = frame.screen()->availableGeometry();
    Protokolliere("rahmen:" + Zahlen({r.x(), r.y(), r.width(), r.height()}));
    Protokolliere("mindest:" + Zahlen({m.width(), m.height()}));
    Protokolliere("bereich:" + Zahlen({b.x(), b.y(), b.width(), b.height()}));
    if (const char *ordner = std::getenv("GRADO1_BILDER")) {
        const QSize s = frame.screen()->geometry().size();
        const std::string datei =
            name + "_" + std::to_string(s.width()) + "x" + std::to_string(s.height()) + ".png";
        frame.grab().save(QString::fromStdString((std::filesystem::path(ordner) / datei).string()));
    }
}

void Schritt(grado1::CFooApp &app, const std::string &zeile)
{
    std::istringstream in(zeile);
    std::string befehl;
    in >> befehl;
    std::string rest;
    std::getline(in >> std::ws, rest);
    grado1::CMainFrame *frame = app.GetHauptfenster();
    if (befehl == "feld") {
        std::istringstream r(rest);
        int n = 0;
        r >> n;
        std::string text;
        std::getline(r >> std::ws, text);
        app.m_versuch.SetFeld(n, text);
    } else if (befehl == "einstellungen") {
        app.m_bEinstellungenGeaendert = true;
    } else if (befehl == "befehl" && frame) {
        frame->OnBefehl(std::atoi(rest.c_str()));
    } else if (befehl == "aktion" && frame) {
        if (QAction *a = frame->GetAktion(std::atoi(rest.c_str())))
            a->trigger();
    } else if (befehl == "druecke" && frame) {
        frame->GetSeite4().press(std::atoi(rest.c_str()));
    } else if (befehl == "tippe" && frame) {
        const auto blank = rest.find(' ');
        frame->GetSeite4().type(std::atoi(rest.c_str()),
                                blank == std::string::npos ? "" : rest.substr(blank + 1));
    } else if (befehl == "eingabe" && frame) {
        const auto blank = rest.find(' ');
        const int id = std::atoi(rest.c_str());
        const std::string text = blank == std::string::npos ? "" : rest.substr(blank + 1);
        if (app.m_bTrocken)
            frame->GetAnsicht().m_pSeite1->type(id, text);
        else
            frame->GetAnsicht().m_pSeiteNass->type(id, text);
    } else if (befehl == "tab" && frame) {
        frame->GetAnsicht()
            .controlAs<QTabBar>(grado1::CGrado1View::kTabs)
            ->setCurrentIndex(std::atoi(rest.c_str()));
    } else if (befehl == "zustand" && frame) {
        SchreibeZustand(*frame);
    } else if (befehl == "bilder" && frame) {
        Bilder(*frame, rest);
    } else if (befehl == "platz" && frame) {
        Platz(*frame, rest);
    } else if (befehl == "schliessen" && frame) {
        frame->close();
    } else if (befehl == "aktiv" && frame) {
        // The window manager's activation of the window that shows.
        QApplication::setActiveWindow(frame);
        QApplication::processEvents();
    } else if (befehl == "fokus" && frame) {
        // The field that has the focus, and what of its text is selected.
        int id = 0;
        QWidget *fokus = QApplication::focusWidget();
        pf::ControlHost::ownerOf(fokus, &id);
        const auto *zeile = qobject_cast<QLineEdit *>(fokus);
        Protokolliere("fokus:" + std::to_string(id) + ":" +
                      (zeile ? zeile->selectedText().toStdString() : std::string()));
    } else if ((befehl == "gehe" || befehl == "text") && frame) {
        pf::ControlHost &seite =
            app.m_bTrocken ? static_cast<pf::ControlHost &>(*frame->GetAnsicht().m_pSeite1)
                           : *frame->GetAnsicht().m_pSeiteNass;
        const int id = std::atoi(rest.c_str());
        auto *feld = seite.controlAs<QLineEdit>(id);
        if (feld && befehl == "gehe")
            feld->setFocus(Qt::TabFocusReason);
        else if (feld)
            Protokolliere("text:" + rest + ":" + feld->text().toStdString() + ":" +
                          std::to_string(feld->cursorPosition()));
    } else if (befehl == "tabulator" && frame) {
        if (QWidget *fokus = QApplication::focusWidget()) {
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(fokus, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
            QApplication::sendEvent(fokus, &los);
        }
    } else if (befehl == "hinweis" && frame) {
        Protokolliere("hinweis:" +
                      (QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string()));
    } else if (befehl == "fremd" && frame) {
        QWidget anderes;
        anderes.show();
        QApplication::setActiveWindow(&anderes);
        QApplication::processEvents();
        QApplication::setActiveWindow(frame);
        QApplication::processEvents();
    } else if (befehl == "teil") {
        std::istringstream r(rest);
        int f = 0, p = 0;
        r >> f >> p;
        Protokolliere("teil:" + std::to_string(f) + "," + std::to_string(p) + ":" +
                      app.m_versuch.GetFeldTeil(f, p));
    } else if (befehl == "taste" && frame) {
        // Keys into the field that has the focus, which keeps it.
        for (const QChar c : QString::fromStdString(rest)) {
            QWidget *fokus = QApplication::focusWidget();
            if (!fokus)
                break;
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(fokus, &druck);
            QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(fokus, &los);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> schritte;
    std::deque<pf::Answer> antworten;
    auto modal = std::make_shared<std::deque<Modal>>();
    auto einrichtungen = std::make_shared<std::deque<pf::PrinterSetup>>();
    if (const char *skript = std::getenv("GRADO1_SKRIPT")) {
        std::string bytes;
        pf::readBytes(skript, bytes);
        for (const std::string &zeile : pf::splitLines(bytes)) {
            if (zeile.rfind("antwort ", 0) == 0)
                antworten.push_back(Antwort(zeile.substr(8)));
            else if (zeile.rfind("modal ", 0) == 0)
                modal->push_back(LiesModal(zeile.substr(6)));
            else if (zeile.rfind("einrichtung ", 0) == 0) {
                std::istringstream in(zeile.substr(12));
                pf::PrinterSetup s;
                std::string lage;
                in >> s.paper >> lage;
                s.orientation =
                    lage == "quer" ? pf::Orientation::Landscape : pf::Orientation::Portrait;
                einrichtungen->push_back(s);
            } else if (!zeile.empty())
                schritte.push_back(zeile);
        }
    }
    pf::MessageScript boxen(antworten);
    pf::ModalDriverScope treiber([modal](pf::ModalDialog &dlg) {
        const Modal m = modal->empty() ? Modal{} : modal->front();
        if (!modal->empty())
            modal->pop_front();
        for (const std::string &e : m.eingaben) {
            const int id = std::atoi(e.c_str());
            const auto zeichen = e.find_first_of("=#!");
            if (zeichen == std::string::npos)
                continue;
            if (e[zeichen] == '=')
                dlg.type(id, e.substr(zeichen + 1));
            else if (e[zeichen] == '#')
                dlg.choose(id, std::atoi(e.c_str() + zeichen + 1));
            else
                dlg.press(id);
        }
        dlg.press(m.knopf);
    });
    pf::setPrinterSetupDriver(
        [einrichtungen](const pf::PrinterSetup &jetzt) -> std::optional<pf::PrinterSetup> {
            Protokolliere("einrichtung: " + Papier(jetzt));
            if (einrichtungen->empty())
                return std::nullopt;
            const pf::PrinterSetup s = einrichtungen->front();
            einrichtungen->pop_front();
            return s;
        });
    if (const char *pdf = std::getenv("GRADO1_PDF")) {
        const std::string ziel = pdf;
        pf::setPrintDriver([ziel](pf::PrintStep, QPrinter &drucker) {
            Protokolliere("druck: " + Papier(pf::printerSetupOf(drucker)));
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(QString::fromStdString(ziel));
            return true;
        });
    }

    int ergebnis = 0;
    {
        grado1::CFooApp app(argc, argv);
        if (const char *punkte = std::getenv("GRADO1_SCHRIFT")) {
            QFont font = QApplication::font();
            font.setPointSize(std::atoi(punkte));
            QApplication::setFont(font);
        }
        if (app.InitInstance()) {
            QTimer::singleShot(0, &app, [&app, &schritte] {
                for (const std::string &s : schritte)
                    Schritt(app, s);
            });
            ergebnis = app.exec();
        }
    }
    if (const char *protokoll = std::getenv("GRADO1_PROTOKOLL")) {
        std::ofstream aus(protokoll, std::ios::binary);
        for (const pf::MessageRecord &box : boxen.boxes()) {
            std::string text = box.text;
            for (char &c : text)
                if (c == '\n')
                    c = '|';
            aus << text << "\n";
        }
    }
    return ergebnis;
}
