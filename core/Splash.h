#pragma once

#include <QWidget>

class QProgressBar;

// The window shown while the program starts: a picture and a progress bar near its lower left.
class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);
    QProgressBar* ProgressBar1 = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
};

extern TfrmSplash* frmSplash;
