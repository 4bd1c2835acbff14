#pragma once
#include <QWidget>

class QLabel;

class TfrmIstruttori : public QWidget {
    Q_OBJECT
public:
    explicit TfrmIstruttori(QWidget* parent = nullptr);

    QLabel* lblFile;
};
