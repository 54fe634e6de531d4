#pragma once

#include <optional>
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
// sieving, has it written the exchange file in this run, the snapshot of its entries at load or
// at the last successful write, and the results the record held then.
//
// A sieving counts as changed when its entries changed, or when any result computed from them
// (passings, retained shares, loss, fines, k, values to print, verdict) is not the one the
// record holds: the lab has seen the computed ones, and a close without a question would leave
// the report saying the stored ones.
class CSiebSeite
{
public:
    // Until a page is there: the sieving data and settings of field 7.
    static std::string Stand(const CVersuch &versuch);
    void MerkeStand(const CVersuch &versuch);
    // The results as the record holds them (SiebErgebnis), before any computation changes them.
    void MerkeErgebnis(const CVersuch &versuch);
    // With a page: recomputes it, compares its snapshot, and compares the results a save would
    // hand back with those the record held; the record keeps what the recomputation wrote.
    bool IsGeaendert(CVersuch &versuch);
    // The page's entries into the record, then fields 0 to 30; only a verified write counts
    // as written. After a failed write grund (when given) says why.
    bool SchreibeAustauschDatei(const std::string &pfad, CVersuch &versuch,
                                std::string *grund = nullptr);

    bool m_bAktiv = false;
    bool m_bGespeichert = false;
    std::string m_strStand;
    // Until taken, only the entries count.
    std::optional<std::string> m_strErgebnis;
    // The page shown for this kind of sieving, once it exists.
    CSeitenInhalt *m_pInhalt = nullptr;
};

// Sends the answer to the main program's window, with the token its start gave this program;
// waits, bounded, until it was handled. False when the main program did not take it: nobody
// listens, the channel is unsafe, or the token was refused.
bool SendeErgebnis(const std::string &text);

} // namespace grado1
