#include "orders/ParcelamentoOS.h"

namespace {
EditorParcelamento& editorAtual()
{
    static EditorParcelamento e;
    return e;
}
} // namespace

void DefineEditorParcelamento(EditorParcelamento editor)
{
    editorAtual() = std::move(editor);
}

bool AbreControleParcelamento(QWidget* pai, const DadosParcelamento& d, QString& textoPlano)
{
    if (editorAtual())
        return editorAtual()(pai, d, textoPlano);
    // The instalment plan editor is not part of this build yet: no plan is saved.
    return false;
}
