#pragma once

#include <QLineEdit>

// An edit that holds a requirement token as its text and shows the token's display form.
class CSollEdit : public QLineEdit
{
public:
    explicit CSollEdit(QWidget *parent = nullptr);
    // What the control shows for its text.
    std::string GetAnzeige() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
