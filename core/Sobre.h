#pragma once

#include <QDialog>

// The about box: the system's title, a picture, the maker's name and "OK" (its close box is disabled).
class TSobre : public QDialog
{
    Q_OBJECT
public:
    explicit TSobre(QWidget* dono = nullptr);
};
