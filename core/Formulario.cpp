/*
 * Builds the named widgets the forms are made of and lays them out in a grid, label by field. The
 * boxes come from CriaCampo, which gives parent and object name, and are then set up for their
 * use. GradeFormulario derives each label's name from its field's, so a field needs its object
 * name before it is placed. Fields go in first, and fecha then hangs the grid on the page.
 */
#include "core/Formulario.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/UpperEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPushButton* CriaBotao(QWidget* pai, const QString& nomeObjeto, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nomeObjeto);
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter in a field
    // could press it.
    b->setAutoDefault(false);
    return b;
}

QLabel* CriaRotulo(QWidget* pai, const QString& nomeObjeto, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nomeObjeto);
    return l;
}

CurrencyEdit* CriaNumero(QWidget* pai, const QString& nomeObjeto, int casas, const QString& formato)
{
    auto* e = CriaCampo<CurrencyEdit>(pai, nomeObjeto);
    e->setCasasDecimais(casas);
    if (!formato.isEmpty())
        e->setFormatoExibicao(formato);
    return e;
}

UpperEdit* CampoMaiusculo(QWidget* pai, const QString& nome, int limite)
{
    auto* e = CriaCampo<UpperEdit>(pai, nome);
    e->setLimiteDigitacao(limite);
    return e;
}

MaskEdit* CampoTelefone(QWidget* pai, const QString& nome)
{
    auto* e = CriaCampo<MaskEdit>(pai, nome);
    e->setMascara(QStringLiteral("(99)9999-9999"));
    return e;
}

void SomenteLeitura(QLineEdit* campo)
{
    campo->setReadOnly(true);
    // setText leaves the cursor after the last letter, and the box then shows the end of a long name
    // ("LKSWAGEN"); a value is read from its start.
    QObject::connect(campo, &QLineEdit::cursorPositionChanged, campo, [campo](int, int agora) {
        // Moving the cursor to 0 emits this signal again; the test for 0 ends that second round. A
        // box made editable later, or one with the focus, keeps its cursor where it is.
        if (agora != 0 && campo->isReadOnly() && !campo->hasFocus())
            campo->setCursorPosition(0);
    });
    // Covers a text set before the connection was made.
    campo->setCursorPosition(0);
}

QLineEdit* CriaInformacao(QWidget* pai, const QString& nomeObjeto)
{
    auto* e = CriaCampo<QLineEdit>(pai, nomeObjeto);
    SomenteLeitura(e);
    return e;
}

QComboBox* CriaLista(QWidget* pai, const QString& nomeObjeto, bool maiusculas, int limite)
{
    auto* c = CriaCampo<QComboBox>(pai, nomeObjeto);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    auto* texto = new UpperEdit(c);
    texto->setMaiusculas(maiusculas);
    texto->setLimiteDigitacao(limite);
    // The combo box owns the new editor from here and deletes the one setEditable gave it.
    c->setLineEdit(texto);
    return c;
}

void PreencheLista(QComboBox* lista, const QStringList& itens)
{
    if (itens.isEmpty())
        return;
    lista->clear();
    lista->addItems(itens);
    lista->setCurrentIndex(0);
}

const QStringList& SiglasEstados()
{
    static const QStringList e = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "FN", "GO", "MA", "MG", "MS", "MT",
                                  "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return e;
}

GradeFormulario::GradeFormulario(QWidget* pagina, QGridLayout* grade)
    : m_pagina(pagina), m_grade(grade ? grade : new QGridLayout)
{
    if (grade)
        return; // spaced as its window has it
    m_grade->setHorizontalSpacing(10);
    m_grade->setVerticalSpacing(2);
}

QLabel* GradeFormulario::campo(const QString& rotulo, QWidget* campo, int linha, int coluna, int colunas)
{
    QLabel* l = CriaRotulo(m_pagina, QStringLiteral("lbl") + campo->objectName(), rotulo);
    l->setBuddy(campo);
    // Each form row takes two grid rows: linha 3 puts the label in row 6 and the field in row 7.
    m_grade->addWidget(l, linha * 2, coluna, 1, colunas);
    m_grade->addWidget(campo, linha * 2 + 1, coluna, 1, colunas);
    return l;
}

QLabel* GradeFormulario::aoLado(const QString& rotulo, QWidget* campo, int linha, int coluna, int colunas)
{
    QLabel* l = CriaRotulo(m_pagina, QStringLiteral("lbl") + campo->objectName(), rotulo);
    l->setBuddy(campo);
    m_grade->addWidget(l, linha, coluna);
    m_grade->addWidget(campo, linha, coluna + 1, 1, colunas);
    return l;
}

void GradeFormulario::fecha()
{
    // A grid made by the constructor has no owner until this point. A widget holds one layout, so
    // this runs once per page.
    auto* v = new QVBoxLayout(m_pagina);
    v->addLayout(m_grade);
    // The stretch takes the spare height, which would otherwise spread the rows apart.
    v->addStretch(1);
}
