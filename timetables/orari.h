#pragma once
#include <QWidget>

class QLabel;

class TfrmOrari : public QWidget {
    Q_OBJECT
public:
    explicit TfrmOrari(QWidget* parent = nullptr);

    QLabel* lblFile;

protected:
    void closeEvent(QCloseEvent* event) override;
};
