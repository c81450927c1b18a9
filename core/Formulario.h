#pragma once

#include "platform/widgets/TextoLatin1.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <type_traits>

class CurrencyEdit;
class MaskEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class UpperEdit;

// The one way the windows build their forms: widgets made in code, named after what they are (tests find
// them by object name), laid out in a grid of label-over-field cells.
QPushButton* CriaBotao(QWidget* pai, const QString& nomeObjeto, const QString& texto);
QLabel* CriaRotulo(QWidget* pai, const QString& nomeObjeto, const QString& texto);
// An amount or quantity box with its decimals and, when given, its display format ("#,0.000").
CurrencyEdit* CriaNumero(QWidget* pai, const QString& nomeObjeto, int casas, const QString& formato = QString());
// Text typed in capitals up to limite characters (0: no limit), and a telephone number.
UpperEdit* CampoMaiusculo(QWidget* pai, const QString& nome, int limite = 0);
MaskEdit* CampoTelefone(QWidget* pai, const QString& nome);
// A box that shows what the program put in it (a name found by its code, a plate): read-only, and showing
// the beginning of a text too long for it, where Qt would scroll to its end. Moving along it needs the focus.
void SomenteLeitura(QLineEdit* campo);
// Such a box, made for the window's form.
QLineEdit* CriaInformacao(QWidget* pai, const QString& nomeObjeto);
// A drop-down list whose text may also be typed (the payment methods, the employees); typing adds no entry. What
// is typed or pasted keeps to the text boxes' rule and, with a limite, to that many characters (the width of the
// column its text is looked up in).
QComboBox* CriaLista(QWidget* pai, const QString& nomeObjeto, bool maiusculas = false, int limite = 0);
// The list takes the entries and shows the first; with no entry at all it keeps what it had.
void PreencheLista(QComboBox* lista, const QStringList& itens);
// The abbreviations of the states that the address forms offer in their state list, in alphabetical order.
const QStringList& SiglasEstados();

// A plain line edit made here takes only text the database keeps, as the program's own boxes do.
template <typename W> W* CriaCampo(QWidget* pai, const QString& nomeObjeto)
{
    W* w = new W(pai);
    w->setObjectName(nomeObjeto);
    if constexpr (std::is_same_v<W, QLineEdit>)
        AceitaSoLatin1(w);
    return w;
}

// A grid of fields, each with its label above it; the label takes the field as its buddy.
class GradeFormulario
{
public:
    // The grid of the page, or one the window has placed itself among other layouts.
    explicit GradeFormulario(QWidget* pagina, QGridLayout* grade = nullptr);
    GradeFormulario(const GradeFormulario&) = delete;
    GradeFormulario& operator=(const GradeFormulario&) = delete;

    // Places the field at (linha, coluna) spanning colunas columns; returns its label.
    QLabel* campo(const QString& rotulo, QWidget* campo, int linha, int coluna, int colunas = 1);
    // A form of one field to a row instead, its label at its left: the label in grid row linha and column
    // coluna, the field beside it spanning colunas columns. A grid holds one form or the other.
    QLabel* aoLado(const QString& rotulo, QWidget* campo, int linha, int coluna = 0, int colunas = 1);
    QGridLayout* layout() const { return m_grade; }
    // Keeps the fields at the top of the page (a grid of the page's own).
    void fecha();

private:
    QWidget* m_pagina;
    QGridLayout* m_grade;
};
