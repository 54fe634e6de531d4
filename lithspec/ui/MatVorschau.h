#pragma once

#include "JAutoResize.h"
#include "pmDialog.h"

namespace lithspec {

class CMaterialDefinitionDlg;

// Dialog 588: the grading chart of the definition being edited, with its current tower and
// requirement rows.
class CMatVorschau : public CpmDialog
{
public:
    static constexpr int IDD = 588;
    static constexpr int IDC_BILD = 1027;

    CMatVorschau(const CMaterialDefinitionDlg &editor, QWidget *parent = nullptr);
    ~CMatVorschau() override;

protected:
    bool OnInitDialog() override;
    void done(int result) override;

private:
    const CMaterialDefinitionDlg &m_editor;
    JAutoResize m_resize;
};

} // namespace lithspec
