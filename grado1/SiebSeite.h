#pragma once

#include <string>

class CVersuch;

namespace grado1 {

// What the close and the save need of a sieving page: is it the page of the current kind of
// sieving, has it written the exchange file in this run, and the snapshot of its entries at
// load or at the last successful write.
class CSiebSeite
{
public:
    // The entries of the page as one text: the sieving data and settings of field 7.
    static std::string Stand(const CVersuch &versuch);
    void MerkeStand(const CVersuch &versuch) { m_strStand = Stand(versuch); }
    bool IsGeaendert(const CVersuch &versuch) const { return Stand(versuch) != m_strStand; }
    // Writes fields 0 to 30; only a verified write counts as written.
    bool SchreibeAustauschDatei(const std::string &pfad, const CVersuch &versuch);

    bool m_bAktiv = false;
    bool m_bGespeichert = false;
    std::string m_strStand;
};

// Sends the answer to the main program's window, with the token its start gave this program;
// waits, bounded, until it was handled. Nobody there: nothing is sent, nothing reported.
void SendeErgebnis(const std::string &text);

} // namespace grado1
