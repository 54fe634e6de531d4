#pragma once

#include "pmDialog.h"

#include <string>

class CMaterialAnforderungen;

namespace grado1 {

// "Druckoptionen" (579): which characteristic values the printed report shows.
class CKennwerteDruckDlg : public CpmDialog
{
public:
    static constexpr int kVorlage = 579;
    static constexpr int kListe = 101;
    static constexpr int kAlsVorgabe = 1088;

    CKennwerteDruckDlg(const CMaterialAnforderungen *anforderungen, QWidget *parent = nullptr);

    std::string m_strKennwertAuswahl;
    bool m_bAlsVorgabe = false;

    // The keys in the order the list shows them, with their texts.
    static const std::vector<std::pair<std::string, std::string>> &Schluessel();

protected:
    bool OnInitDialog() override;
    void onOk() override;

private:
    const CMaterialAnforderungen *m_pAnforderungen;
};

} // namespace grado1
