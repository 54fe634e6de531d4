/*
 * Sets up the application object that the programs share. The constructor installs the message
 * box, translation, entry-fault and text-lookup hooks and registers the settings object.
 * InitAnwendung then sets the organisation and application names, gives the profile a user store
 * under them, initialises the settings and loads Qt's translations. The profile calls only forward
 * to GetProfil, and UebersetzeFenster is the hook dialogs call with their host as they open.
 */
#include "PramoApp.h"

#include "LangFile.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxWidget.h"
#include "platform/QtTexts.h"
#include "platform/UserStore.h"

#include <QLabel>

namespace {

constexpr const char *kFirma = "Korvald GmbH";
constexpr const char *kProdukt = "pramo";

// Why OK cannot take a field, in the program's language.
void MeldeEingabefehler(pf::ControlHost &fenster, const pf::EntryFault &fehler)
{
    // Each fault kind picks its own text id; None shows nothing.
    int id = 0;
    switch (fehler.kind) {
    case pf::EntryFault::Kind::NoDate:
        id = 7460;
        break;
    case pf::EntryFault::Kind::NoTime:
        id = 7461;
        break;
    case pf::EntryFault::Kind::Character:
        id = 7462;
        break;
    case pf::EntryFault::Kind::None:
        return;
    }
    // The kind's template stands as the default text for the id, and id 7463 supplies the name for
    // a field that has none.
    const std::string text =
        pf::entryFaultText(fehler, Uebersetzt(id, pf::entryFaultTemplate(fehler.kind)),
                           Uebersetzt(7463, "ohne Namen"));
    // The box is parented to the host's top-level window.
    pf::MessageBox(text, {}, pf::MbOk | pf::MbIconExclamation, fenster.widget()->window());
}

} // namespace

CPramoApp::CPramoApp(int &argc, char **argv) : QApplication(argc, argv)
{
    pf::installMessageBoxWidget();
    pf::setTranslateHook(UebersetzeFenster);
    pf::setEntryReporter(MeldeEingabefehler);
    pf::setTextLookup(
        [](int id, std::string_view deutsch) { return Uebersetzt(id, std::string(deutsch)); });
    // The settings member is registered for the application's lifetime; the destructor clears the
    // registration, so no pointer to the destroyed member remains.
    SetAppEinstellungen(&m_einstellungen);
}

CPramoApp::~CPramoApp()
{
    SetAppEinstellungen(nullptr);
}

bool CPramoApp::InitAnwendung()
{
    // One maker and one product name for all five programs, so that they share their settings.
    setOrganizationName(kFirma);
    setApplicationName(kProdukt);
    GetProfil().SetBenutzerSpeicher(std::make_unique<pf::UserStore>(kFirma, kProdukt));
    // Qt's translations are loaded even when Init fails; its result is returned afterwards.
    const bool ok = m_einstellungen.Init();
    pf::loadQtTranslations(g_strSprachCode);
    return ok;
}

int CPramoApp::GetProfileInt(std::string_view sektion, std::string_view schluessel, int vorgabe)
{
    return GetProfil().GetProfileInt(sektion, schluessel, vorgabe);
}

bool CPramoApp::WriteProfileInt(std::string_view sektion, std::string_view schluessel, int wert)
{
    return GetProfil().WriteProfileInt(sektion, schluessel, wert);
}

std::string CPramoApp::GetProfileString(std::string_view sektion, std::string_view schluessel,
                                        std::string_view vorgabe)
{
    return GetProfil().GetProfileString(sektion, schluessel, vorgabe);
}

bool CPramoApp::WriteProfileString(std::string_view sektion, std::string_view schluessel,
                                   std::string_view wert)
{
    return GetProfil().WriteProfileString(sektion, schluessel, wert);
}

QIcon CPramoApp::GetDialogIcon(int)
{
    return {};
}

void UebersetzeFenster(pf::ControlHost &fenster)
{
    // Controls that hold data (edits, lists, combos, grids) are no labels; of the custom
    // controls only the label kinds (plain, coloured and marked-up labels) are.
    const auto beschriftet = [&fenster](int id) {
        using K = pf::ControlKind;
        const K k = fenster.kind(id);
        if (k == K::Custom) {
            const QWidget *w = fenster.control(id);
            // A custom control counts as a label only as a QLabel or a CMultiStatic; a null widget
            // counts as none.
            return qobject_cast<const QLabel *>(w) || (w && w->inherits("CMultiStatic"));
        }
        return k == K::Static || k == K::Button || k == K::Check || k == K::Radio ||
               k == K::Group || k == K::Paint;
    };
    DialogTexte texte;
    texte.caption = fenster.caption();
    for (int id : fenster.controlIds())
        if (beschriftet(id))
            texte.controls.emplace_back(id, fenster.text(id));
    // The untranslated copy keeps texte's order, so entry i of both names the same control; only
    // texts that the translation changed are written back.
    const DialogTexte deutsch = texte;
    Z3ZLangFile::UebersetzeDialog(texte, fenster.templateId());
    if (texte.caption != deutsch.caption)
        fenster.setCaption(texte.caption);
    for (std::size_t i = 0; i < texte.controls.size(); ++i)
        if (texte.controls[i].second != deutsch.controls[i].second)
            fenster.setText(texte.controls[i].first, texte.controls[i].second);
}

CPramoApp *GetPramoApp()
{
    // Null when no application exists or it is not a CPramoApp.
    return dynamic_cast<CPramoApp *>(QCoreApplication::instance());
}
