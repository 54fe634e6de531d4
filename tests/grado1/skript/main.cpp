// The scripted user of the sieve-analysis program, for tests only: the real program with a
// script that types, presses, runs commands and answers message boxes and modal dialogs.
//
// GRADO1_SKRIPT names the script, one step a line:
//   antwort Ja|Nein|Abbrechen|Ok    next message box (all answers are queued before the start)
//   modal ok|abbrechen              next modal dialog (queued likewise)
//   feld <n> <text>                 sets field n of the record
//   einstellungen                   as if the settings dialog had been confirmed
//   befehl <id>                     a command of the main window
//   druecke <id> / tippe <id> <text> on the evaluation page
//   schliessen                      closes the main window
// GRADO1_PROTOKOLL, when set, receives the text of every message box, one "|"-joined line each.

#include "FooApp.h"
#include "MainFrame.h"
#include "PropPage4.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TextFile.h"

#include <QTimer>
#include <cstdlib>
#include <deque>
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
    } else if (befehl == "druecke" && frame) {
        frame->GetSeite4().press(std::atoi(rest.c_str()));
    } else if (befehl == "tippe" && frame) {
        const auto blank = rest.find(' ');
        frame->GetSeite4().type(std::atoi(rest.c_str()),
                                blank == std::string::npos ? "" : rest.substr(blank + 1));
    } else if (befehl == "schliessen" && frame) {
        frame->close();
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> schritte;
    std::deque<pf::Answer> antworten;
    auto modal = std::make_shared<std::deque<int>>();
    if (const char *skript = std::getenv("GRADO1_SKRIPT")) {
        std::string bytes;
        pf::readBytes(skript, bytes);
        for (const std::string &zeile : pf::splitLines(bytes)) {
            if (zeile.rfind("antwort ", 0) == 0)
                antworten.push_back(Antwort(zeile.substr(8)));
            else if (zeile.rfind("modal ", 0) == 0)
                modal->push_back(zeile.substr(6) == "ok" ? pf::IdOk : pf::IdCancel);
            else if (!zeile.empty())
                schritte.push_back(zeile);
        }
    }
    pf::MessageScript boxen(antworten);
    pf::ModalDriverScope treiber([modal](pf::ModalDialog &dlg) {
        const int knopf = modal->empty() ? pf::IdCancel : modal->front();
        if (!modal->empty())
            modal->pop_front();
        dlg.press(knopf);
    });

    int ergebnis = 0;
    {
        grado1::CFooApp app(argc, argv);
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
