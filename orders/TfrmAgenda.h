#pragma once

#include "platform/data/RecordSet.h"

#include <QDialog>
#include <QVector>

class GradeRegistros;
class QLineEdit;
class QPushButton;
class QTabWidget;
class UpperEdit;

// "Agenda": the phone book of customers, employees and suppliers, one tab each over one list, with a search
// that moves to the first row starting with the text in the current column, the customers of a plate, and,
// for administrators, "Editar" on the person of the current row.
class TfrmAgenda : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAgenda(QWidget* pai = nullptr);

    // The list the three tabs share: the active tab's kind of person.
    RecordSet Agenda;

    QTabWidget* pgcAgenda;
    QLineEdit* edtPesquisa;
    UpperEdit* edtPlaca;
    QPushButton* BitBtn2; // "Editar"
    QPushButton* BitBtn1; // "Fechar"

    GradeRegistros* gradeAtiva() const;

private:
    void edtPesquisaChange(const QString& texto);
    void edtPlacaEnter();
    void BitBtn2Click();
    void mostraAba(int aba);

    QVector<GradeRegistros*> m_grades;
};

// The main window's "Consultas" > "Agenda" and its toolbar button.
void AbreAgenda(QWidget* pai);
