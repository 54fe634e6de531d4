/*
 * Holds the records loaded from the data folder, and registers their keys in the application's two
 * key sets. It saves the list through the database functions and remembers whether the last save
 * failed. LadeDaten alone loads without registering keys; OnNewDocument does both. The flag set by
 * Speichere is what IsUngesichert and DarfVerwerfen report.
 */
#include "PramoDoc.h"

#include "Versuch.h"
#include "platform/MessageBox.h"

CPramoDoc::CPramoDoc(std::filesystem::path datenOrdner, CSchluesselMenge &mapPruefnummern,
                     CSchluesselMenge &mapVersuchIds)
    : m_datenOrdner(std::move(datenOrdner)), m_mapPruefnummern(mapPruefnummern),
      m_mapVersuchIds(mapVersuchIds)
{
}

bool CPramoDoc::OnNewDocument()
{
    if (!LadeDaten())
        return false;
    // The sets may already hold keys, so room is reserved on top of their size before the inserts.
    m_mapPruefnummern.reserve(m_mapPruefnummern.size() + m_aVersuche.size());
    m_mapVersuchIds.reserve(m_mapVersuchIds.size() + m_aVersuche.size());
    for (std::size_t i = 0; i < m_aVersuche.size(); ++i) {
        // The keys stand at the start of each record.
        if (i + 8 < m_aVersuche.size())
            m_aVersuche[i + 8]->Vorholen(128);
        const CVersuch &v = *m_aVersuche[i];
        // Part 0 of field 1 goes into the test-number set, and part 0 of field 0 into the id set.
        TrageSchluesselEin(m_mapPruefnummern, v.FeldTeilText(1, 0));
        TrageSchluesselEin(m_mapVersuchIds, v.FeldTeilText(0, 0));
    }
    return true;
}

bool CPramoDoc::LadeDaten()
{
    return LadeDatenbank(m_aVersuche, m_datenOrdner);
}

void CPramoDoc::OnCloseDocument()
{
    // This runs only when a callback was set, and it passes true.
    if (m_zeigeMomentBitte)
        m_zeigeMomentBitte(true);
}

bool CPramoDoc::SpeichereDaten(std::span<const CVersuch *const> aVersuche)
{
    return Speichere(aVersuche, false);
}

bool CPramoDoc::SpeichereDatenBeimBeenden(std::span<const CVersuch *const> aVersuche)
{
    return Speichere(aVersuche, true);
}

bool CPramoDoc::Speichere(std::span<const CVersuch *const> aVersuche, bool beimBeenden)
{
    std::string grund;
    // Only at exit, a failed save still counts as success when HaeltDatenbank confirms the
    // existing data.db against these records.
    if (SpeichereDatenbank(aVersuche, m_datenOrdner, &grund) ||
        (beimBeenden && HaeltDatenbank(m_datenOrdner / "data.db", aVersuche))) {
        m_bUngesichert = false;
        return true;
    }
    // The flag stays set until a later save succeeds, so the warning on quitting keeps appearing.
    m_bUngesichert = true;
    pf::MessageBox("Die Prüfdaten konnten nicht gespeichert werden:\n\n[" +
                       (m_datenOrdner / "data.db").string() + "] " + grund +
                       "\n\nDie Änderungen bleiben im Programm erhalten. Beheben Sie bitte die "
                       "Ursache; die nächste Änderung speichert alle Prüfdaten erneut.",
                   {}, pf::MbOk | pf::MbIconError);
    return false;
}

bool CPramoDoc::DarfVerwerfen() const
{
    if (!m_bUngesichert)
        return true;
    // MbDefault2 makes No the default button, so pressing Enter returns false.
    return pf::MessageBox("Die letzten Änderungen konnten nicht gespeichert werden und gehen beim "
                          "Beenden verloren.\n\n[" +
                              (m_datenOrdner / "data.db").string() + "]\n\nTrotzdem beenden?",
                          {}, pf::MbYesNo | pf::MbIconWarning | pf::MbDefault2) == pf::Answer::Yes;
}
