#pragma once

#include <string>

class CVersuch;

namespace grado1 {

// A sieving page as the close and the save see it: recompute from its entries, its snapshot,
// and its entries put into the record before the record is written.
class CSeitenInhalt
{
public:
    virtual ~CSeitenInhalt() = default;
    virtual void Berechne() = 0;
    virtual std::string GetStand() = 0;
    virtual void UebertrageInVersuch() = 0;
};

// What the close and the save need of a sieving page: is it the page of the current kind of
// sieving, has it written the exchange file in this run, and the snapshot of its entries at
// load or at the last successful write.
class CSiebSeite
{
public:
    // Until a page is there: the sieving data and settings of field 7.
    static std::string Stand(const CVersuch &versuch);
    void MerkeStand(const CVersuch &versuch);
    // With a page: recomputes it and compares its snapshot.
    bool IsGeaendert(const CVersuch &versuch);
    // The page's entries into the record, then fields 0 to 30; only a verified write counts
    // as written. After a failed write grund (when given) says why.
    bool SchreibeAustauschDatei(const std::string &pfad, CVersuch &versuch,
                                std::string *grund = nullptr);

    bool m_bAktiv = false;
    bool m_bGespeichert = false;
    std::string m_strStand;
    // The page shown for this kind of sieving, once it exists.
    CSeitenInhalt *m_pInhalt = nullptr;
};

// Sends the answer to the main program's window, with the token its start gave this program;
// waits, bounded, until it was handled. False when the main program did not take it: nobody
// listens, the channel is unsafe, or the token was refused.
bool SendeErgebnis(const std::string &text);

} // namespace grado1
