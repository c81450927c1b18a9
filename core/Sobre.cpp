/*
 * Builds the whole box in its constructor: the widgets come first, then the vertical layout that
 * stacks them, and the sizing and placing last, since they depend on the finished contents. OK
 * ends the dialog through accept().
 */
#include "core/Sobre.h"

#include "core/Biblioteca.h"
#include "core/Formulario.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TSobre::TSobre(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("Sobre"));
    setWindowTitle(QStringLiteral("Sobre o Sistema..."));

    auto* titulo = CriaRotulo(this, QStringLiteral("lblTitulo"), QStringLiteral("Sistema de Ordem de Serviço 3.0"));
    // font() hands back a copy, so the larger bold font reaches the label only through setFont().
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setAlignment(Qt::AlignCenter);

    auto* figura = new QLabel(this);
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));
    figura->setAlignment(Qt::AlignCenter);

    auto* painel = new QFrame(this);
    painel->setFrameShape(QFrame::Box);
    painel->setFrameShadow(QFrame::Sunken);
    auto* fabricante = CriaRotulo(painel, QStringLiteral("lblFabricante"), QStringLiteral("Varnel Software Ltda."));
    fabricante->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(painel))->addWidget(fabricante);

    auto* ok = CriaBotao(this, QStringLiteral("OKButton"), QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(titulo);
    tudo->addWidget(figura);
    tudo->addWidget(painel);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addStretch();
    tudo->addLayout(botoes);
    // With this constraint the dialog keeps to its layout's size hint and cannot be resized by
    // hand. adjustSize() then applies that size, so the centring works with the final one.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentraNaTela(*this);
    RemoveBotaoFechar(windowTitle());
}
