#pragma once

#include "platform/Controls.h"

#include <string>
#include <string_view>

// A report list that keeps its column widths in the profile, as "120;80;200;" under a section
// and an entry; they are stored when the list is destroyed. A dialog registers it with
// addCustom, after which the list-view calls by id work on it.
class CPersListCtrl : public pf::ListView
{
public:
    explicit CPersListCtrl(QWidget *parent = nullptr);
    ~CPersListCtrl() override;

    // Restores the widths (the default list when the entry is missing); numbers stop at the
    // first empty field, columns beyond them keep their widths.
    void LadeSpaltenbreiten(std::string_view sektion, std::string_view eintrag,
                            std::string_view vorgabe);
    void SpeichereSpaltenbreiten();
    // With the defaults, every shown column grows to its heading and the widest text it holds
    // (call it once the rows are in): the defaults were made for another font and leave the
    // columns beyond them at the list's own width. Widths the user stored stay as they are.
    void PasseVorgabeBreitenAn();

private:
    std::string m_strSektion;
    std::string m_strEintrag;
    bool m_bVorgabe = false;
};
