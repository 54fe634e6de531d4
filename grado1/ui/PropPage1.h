#pragma once

#include "PropPageTrNa.h"
#include "SiebLogik.h"

namespace grado1 {

// The page "Trockensiebung" (551): masses retained per sieve with the initial dry mass; sums,
// loss, retained and passing percentages, fineness number, and the evaluation on every change.
class CPropPage1 : public CPropPageTrNa, public CTrockenLogik
{
public:
    static constexpr int kVorlage = 551;
    static constexpr int kProbemenge = 1024;
    static constexpr int kSiebverlust = 1025;
    static constexpr int kNachSiebung = 1020;
    static constexpr int kVerlustZusatz = 1054;

    // The page of the program: flags, record, state for the close and evaluation page come
    // from the application (its evaluation page must exist by the first computation).
    explicit CPropPage1(CFooApp &app, QWidget *parent = nullptr);
    // A page on its own parts, for tests and tools.
    CPropPage1(CVersuch &versuch, CPropPage4 &seite4, CSiebSeite &zustand, const CLaufFlags &flags,
               QWidget *parent = nullptr);
    ~CPropPage1() override;

    // Reads the entries, recomputes, shows the results.
    void Berechne() override;
    void UebertrageInVersuch() override;
    void SetNachkommaDurchgang(int n);
    void AktualisiereEingabe() override;

    void OnEingabe2Stufen();
    void OnEingabe3Siebungen();

protected:
    CTrNaLogik &Logik() override { return *this; }
    CSiebSeite &Zustand() override { return m_zustand; }
    void OeffneEintraege() override;
    bool exchange(bool save) override;
    void onCommand(int id, pf::Notify code) override;
    void Auswerten() override;
    void SetzeAuswertungZurueck() override;

private:
    void Erzeuge();
};

} // namespace grado1
