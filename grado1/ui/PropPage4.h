#pragma once

#include "Austausch.h"
#include "Auswertung.h"
#include "pmPropertyPage.h"

#include <string>
#include <vector>

namespace pf {
class ControlHost;
}

namespace grado1 {

class CKennwerteListCtrl;
class CSmileyListCtrl;

// The page "Kennwerte und Anforderungen" (584): shows what the evaluation found, the notes of
// the railway-ballast rules and the characteristic values, and edits the values to print.
class CPropPage4 : public CpmPropertyPage, public CAuswertung
{
public:
    static constexpr int kVorlage = 584;

    CPropPage4(CVersuch &versuch, CMaterialAnforderungen &anforderungen, const CLaufFlags &flags,
               QWidget *parent = nullptr);

    // Opens the page once (translation, controls, requirement data). It judges nothing
    // itself: the sieving pages evaluate after their opening computation.
    void Initialisiere();
    // The evaluation; w, when given, is the sieving page whose statics get the counts.
    Ergebnis Auswerten(pf::ControlHost *w = nullptr);
    void BerechneKennwerte();
    void Zuruecksetzen();
    void LoescheAnforderungsListe();
    void AddAnforderungsZeile(const CAnforderungsZeile &zeile);
    void OnDruckoptionen();
    void LeereUrteil() override;

    CKennwerteListCtrl *m_lcKennwerte = nullptr;
    CSmileyListCtrl *m_lcAnforderungen = nullptr;

protected:
    bool OnInitDialog() override;
    void onCommand(int id, pf::Notify code) override;
    void showEvent(QShowEvent *ereignis) override;

private:
    void ZeigeHinweise();
};

} // namespace grado1
