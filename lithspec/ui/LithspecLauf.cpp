/*
 * Drives lithspec's start-up in a fixed order: a single-instance check, the material definitions,
 * the specification lists, then the main window. Any step that fails shows its message and ends
 * the start-up. The definitions file object is created once and reused for later reloads.
 */
#include "LithspecLauf.h"

#include "AppEinstellungen.h"
#include "LangFile.h"
#include "MainFrame.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"

namespace lithspec {

CLithspecLauf::CLithspecLauf(CAppEinstellungen &einstellungen) : m_rEinstellungen(einstellungen) {}

CLithspecLauf::~CLithspecLauf() = default;

std::filesystem::path CLithspecLauf::DatenOrdner() const
{
    return m_rEinstellungen.m_strDatenOrdner;
}

bool CLithspecLauf::StarteLithspec()
{
    // Before any file is read: a refused second start touches nothing.
    if (pf::alreadyRunning(kMutexName)) {
        pf::MessageBox("Die Materialdefinitionsverwaltung läuft bereits!",
                       "Materialdefinitionsverwaltung", pf::MbOk | pf::MbIconWarning);
        return false;
    }
    // Definitions are loaded before the specification lists. A failure here skips the lists.
    if (!LadeMaterialdefinitionen())
        return false;
    std::vector<CSpezifizierungen::Fehler> fehler;
    const bool spezOk = m_spez.Laden(DatenOrdner() / "lithspec" / "spezifizierungen.dat", fehler);
    // Laden adds messages only when it fails, so a success shows nothing.
    for (const auto &f : fehler)
        pf::MessageBox(f.text, f.titel, pf::MbOk | pf::MbIconError);
    if (!spezOk)
        return false;
    // The window is built only when everything has loaded.
    m_frame = std::make_unique<CMainFrame>(*this);
    m_frame->show();
    return true;
}

bool CLithspecLauf::LadeMaterialdefinitionen()
{
    // The file object is created on the first call only. Later reloads, such as after a change by
    // another program, use the same object.
    if (!m_datei)
        m_datei = std::make_unique<CMaterialDatei>(CMaterialDatei::PfadIn(DatenOrdner()));
    const CMaterialDatei::Ergebnis e = m_datei->Lade(m_aZeilen);
    if (e == CMaterialDatei::Ergebnis::Ok)
        return true;
    const Meldung m = LadeMeldung(e, *m_datei);
    pf::MessageBox(m.text, m.titel, pf::MbOk | pf::MbIconError);
    return false;
}

} // namespace lithspec
