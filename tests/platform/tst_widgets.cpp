/*
 * Drives the boxes of the data entry windows with the keys, pastes, clicks and focus changes a
 * user would cause, and compares the text they show, the value they give back and the message they
 * raise. The table-driven tests come in pairs: the slot ending in _data fills rows, and the slot
 * of the same name runs once per row and fetches the columns by name, so a renamed column must
 * change in both. Tests that turn on focus build a Janela and wait until it is active before
 * moving the focus; the others send events straight to a box that is not shown. The regional
 * formats are applied once before the first test, and tests that depend on the current day hold a
 * RelogioFixo while they run.
 */
#include "platform/Formatos.h"
#include "platform/widgets/CodeEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EnterMoveFocus.h"
#include "platform/widgets/GridKeyFilter.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemoEdit.h"
#include "platform/widgets/SaidaCampo.h"
#include "platform/widgets/TextoLatin1.h"
#include "platform/widgets/UpperEdit.h"
#include "support/RelogioFixo.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window whose widgets can take the focus, shown and active as a user's would be.
class Janela : public QWidget
{
public:
    // The layout is parented to the window and becomes its layout, which poe relies on when it
    // calls layout().
    Janela() { new QVBoxLayout(this); }
    // The layout makes the window the parent of the widget, so the window deletes it and the
    // caller just borrows the pointer. The order of the poe calls is also the order Tab follows,
    // which the focus tests depend on.
    template <typename W> W* poe(W* w)
    {
        layout()->addWidget(w);
        return w;
    }
    // Needed before any setFocus whose effect is checked: in a window that is not active,
    // QApplication::focusWidget() does not become the box. The result is false if the window does
    // not become active in time, so callers wrap it in QVERIFY.
    bool mostra()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }
};

// QTest::keyClicks takes ASCII only; each character (an accented letter, one beyond the BMP) is sent with its
// key and text as the keyboard or an input method sends it.
void digita(QWidget* w, const QString& texto)
{
    // The loop counts UTF-16 units, not characters: "OK😀" has size 4 and sends three key events.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // A character beyond the BMP is a surrogate pair and goes as one event with both units in
        // its text; sent as two, the box would see two broken halves. A high surrogate at the very
        // end, with nothing after it, goes alone.
        const qsizetype n = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const QString c = texto.mid(i, n);
        // The loop's own ++i covers one unit; this skips the second half of a pair.
        i += n - 1;
        const QChar maiuscula = c.at(0).toUpper();
        // Qt's key codes below 0x100 equal the Latin-1 code of the capital: "é" becomes É, U+00C9,
        // which is its key. For "€" (U+20AC), or for "ÿ", whose capital is U+0178, there is no
        // such key, and the text alone carries the character.
        const auto tecla = n == 1 && maiuscula.unicode() < 0x100 ? Qt::Key(maiuscula.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, tecla, c, Qt::NoModifier);
    }
}

// Records the messages of refused characters while it lives.
struct AvisosDeRecusa
{
    QStringList textos;
    // What the call returns is kept and installed again by the destructor, so one row's messages
    // do not land in the list of another. The handler holds this, so the object has to stay where
    // it was made; textos is declared first and so exists before the handler can run.
    AvisoDeRecusa anterior = DefineAvisoDeRecusa([this](const QString& t) { textos << t; });
    ~AvisosDeRecusa() { DefineAvisoDeRecusa(anterior); }
};

// Counts inside keyPressEvent, which runs after the event filters: a key that a filter swallows
// leaves the count as it was.
class GradeQueConta : public QTableView
{
public:
    int teclas = 0; // Delete keys that reached the grid

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Modifiers are not looked at, so a Ctrl+Delete that got through would be counted too.
        teclas += e->key() == Qt::Key_Delete ? 1 : 0;
        QTableView::keyPressEvent(e);
    }
};

} // namespace

class tst_widgets : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test: the expected texts below have the comma for decimals, the
    // dot for thousands and the day before the month.
    void initTestCase() { AplicaFormatosRegionais(); }

    void traducaoDaMascara_data();
    void traducaoDaMascara();
    void mascaraDigitada_data();
    void mascaraDigitada();
    void mascaraCarregada_data();
    void mascaraCarregada();
    void mascaraVazia();

    void maiusculasAcentuadas();
    void ajusteAoLatin1_data();
    void ajusteAoLatin1();
    void caixasTomamSoOQueOBancoGuarda_data();
    void caixasTomamSoOQueOBancoGuarda();
    void limiteSoNaDigitacao();
    void codigoNaoCortado();

    void moedaDigitada_data();
    void moedaDigitada();
    void moedaExibicao();
    void moedaDoProgramaMantemCasas();

    void dataDigitada_data();
    void dataDigitada();
    void dataDoPrograma();
    void dataPeloCalendario();

    void enterMoveFoco();
    void saidaDoCampo();
    void enterEmMemoEBotao();
    void ctrlDeleteEngolidoNaGrade();
};

// The source mask has up to three parts split by semicolons: the pattern, 1 or 0 for whether
// literals are saved, and the blank character. In the pattern 9 is an optional digit and 0 a
// required one, the reverse of Qt's input masks, so the two digits swap in every translated row
// that has them.
void tst_widgets::traducaoDaMascara_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<bool>("salva");
    // With the two last parts left out, literals are saved and the blank is an underscore.
    QTest::newRow("CPF sem escapes") << "999.999.999-99"
                                     << "000.000.000-00;_" << true;
    // The dots and the hyphen need no escape in a Qt mask, so the backslashes go. The third part
    // is a single space, which is why the translated mask ends in a space after the semicolon.
    QTest::newRow("CPF com escapes e branco espaço") << "999\\.999\\.999\\-99;1; "
                                                     << "000.000.000-00; " << true;
    QTest::newRow("CNPJ") << "99\\.999\\.999\\/9999\\-99;1; "
                          << "00.000.000/0000-00; " << true;
    // The leading "!" is dropped, since in a Qt mask it would switch case conversion off.
    // "99/99/0000" becomes "00/00/9999": day and month optional, year required.
    QTest::newRow("data com ano obrigatório") << "!99/99/0000;1;_"
                                              << "00/00/9999;_" << true;
    // The 0 in the second part has no place in a Qt mask; it comes back apart, as salvaLiterais
    // false.
    QTest::newRow("sem literais gravados") << "99999-999;0;_"
                                           << "00000-000;_" << false;
    QTest::newRow("letras e maiúsculas") << ">LLL-0000"
                                         << ">AAA-9999;_" << true;
    // Letter by letter: A to N, a to n, the pair "<>" to "!", C to X, c to x, and # stays.
    QTest::newRow("alfanuméricos e caixa desligada") << "Aa<>Cc#"
                                                     << "Nn!Xx#;_" << true;
    // N asks for a letter or digit in a Qt mask, so as a literal it must gain a backslash. R has
    // no meaning there and stays bare.
    QTest::newRow("literal que é letra do Qt") << "NR 000"
                                               << "\\NR 999;_" << true;
    // In the source pattern an underscore stands for a literal space, not for the blank character.
    QTest::newRow("sublinhado é branco literal") << "00_00"
                                                 << "99 99;_" << true;
    // No ";_" is added here: the mask has to stay empty for the box to remain a free one.
    QTest::newRow("sem máscara") << ""
                                 << "" << true;
}

void tst_widgets::traducaoDaMascara()
{
    QFETCH(QString, mascara);
    QFETCH(QString, qt);
    QFETCH(bool, salva);
    const MaskEdit::Mascara m = MaskEdit::traduz(mascara);
    QCOMPARE(m.qt, qt);
    QCOMPARE(m.salvaLiterais, salva);
}

// What is expected has the length of the mask: positions not filled come back as spaces and the
// literals stay, so a blank CPF is 14 characters and not an empty string.
void tst_widgets::mascaraDigitada_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("CPF completo") << "999.999.999-99"
                                  << "12345678901"
                                  << "123.456.789-01";
    QTest::newRow("CPF em branco") << "999.999.999-99"
                                   << ""
                                   << "   .   .   -  ";
    QTest::newRow("CPF em parte") << "999.999.999-99"
                                  << "1234"
                                  << "123.4  .   -  ";
    // The refused "a" takes up no position: the 3 typed after it lands in the third one.
    QTest::newRow("CPF recusa letras") << "999\\.999\\.999\\-99;1; "
                                       << "12a3"
                                       << "123.   .   -  ";
    QTest::newRow("CNPJ") << "99.999.999/9999-99"
                          << "12345678000195"
                          << "12.345.678/0001-95";
    QTest::newRow("telefone em parte guarda os brancos") << "(99)9999-9999"
                                                         << "113333"
                                                         << "(11)3333-    ";
    QTest::newRow("CEP") << "99999-999"
                         << "30110000"
                         << "30110-000";
    QTest::newRow("CEP com escape") << "99999\\-999;1;_"
                                    << "30110000"
                                    << "30110-000";
    QTest::newRow("dia e mês") << "99/99"
                               << "0512"
                               << "05/12";
    // The typed text has no hyphen; the cursor steps over the literal by itself.
    QTest::newRow("placa em maiúsculas") << ">LLL-0000"
                                         << "abc1234"
                                         << "ABC-1234";
    // Without literals the hyphen is left out but the blanks are not: 4 digits and 4 spaces for
    // the 8 positions.
    QTest::newRow("CEP sem literais") << "99999-999;0;_"
                                      << "3011"
                                      << "3011    ";
}

void tst_widgets::mascaraDigitada()
{
    QFETCH(QString, mascara);
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    MaskEdit edit(mascara);
    // In a masked box typing starts where the cursor is, so it is put before the first position.
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, digitado);
    QCOMPARE(edit.text(), gravado);
    // QLineEdit::text() is not virtual, so code that reads the property through the meta-object
    // could get another text than a direct call does. Both must give the saved form, blanks
    // included.
    QCOMPARE(edit.property("text").toString(), gravado);
}

// Each row gives the text as stored, as displayed with the mask's blank character, and as read
// back. A stored text must come back with its characters in the same positions.
void tst_widgets::mascaraCarregada_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("telefone com brancos no fim") << "(99)9999-9999"
                                                 << "(11)3333-    "
                                                 << "(11)3333-____"
                                                 << "(11)3333-    ";
    // A space in the stored text holds its position. If it were skipped, "(1 )3 33-1234" would
    // close up and show the digits of another number.
    QTest::newRow("brancos no meio ficam no lugar") << "(99)9999-9999"
                                                    << "(1 )3 33-1234"
                                                    << "(1_)3_33-1234"
                                                    << "(1 )3 33-1234";
    QTest::newRow("CPF em branco") << "999.999.999-99"
                                   << "   .   .   -  "
                                   << "___.___.___-__"
                                   << "   .   .   -  ";
    // A value stored without its literal is fitted into the mask, and reading it back gives the
    // form with the hyphen.
    QTest::newRow("CEP guardado sem hífen") << "99999-999"
                                            << "30110000"
                                            << "30110-000"
                                            << "30110-000";
    // The same eight digits are shown with the hyphen but read back without it, because the mask's
    // second part is 0.
    QTest::newRow("sem literais") << "99999-999;0;_"
                                  << "30110000"
                                  << "30110-000"
                                  << "30110000";
    // The "x" cannot stand in a digit position. It leaves a blank there, and the digits after it
    // do not move to the left.
    QTest::newRow("caractere inválido fica em branco") << "99999-999"
                                                       << "3011x-000"
                                                       << "3011_-000"
                                                       << "3011 -000";
}

void tst_widgets::mascaraCarregada()
{
    QFETCH(QString, mascara);
    QFETCH(QString, guardado);
    QFETCH(QString, mostrado);
    QFETCH(QString, gravado);
    MaskEdit edit(mascara);
    edit.setText(guardado);
    QCOMPARE(edit.displayText(), mostrado);
    QCOMPARE(edit.text(), gravado);
    // Loading a value is not an edit by the user, even when the box rearranged the text to fit the
    // mask.
    QVERIFY(!edit.isModified());
}

// Emptiness goes by the positions and not by the text, which still holds the literals of the mask.
void tst_widgets::mascaraVazia()
{
    MaskEdit edit(QStringLiteral("999.999.999-99"));
    QVERIFY(edit.vazio());
    QTest::keyClicks(&edit, QStringLiteral("1"));
    QVERIFY(!edit.vazio());
    // A blank value loaded from storage counts as empty just as an untouched box does.
    edit.setText(QStringLiteral("   .   .   -  "));
    QVERIFY(edit.vazio());

    // Made without a mask, the box works as a free text one.
    MaskEdit livre;
    QTest::keyClicks(&livre, QStringLiteral("livre"));
    QCOMPARE(livre.text(), QStringLiteral("livre"));
}

void tst_widgets::maiusculasAcentuadas()
{
    UpperEdit edit;
    digita(&edit, QStringLiteral("ação é çã"));
    QCOMPARE(edit.text(), QStringLiteral("AÇÃO É ÇÃ"));

    edit.setText(QStringLiteral("ab"));
    edit.setCursorPosition(1);
    digita(&edit, QStringLiteral("é"));
    QCOMPARE(edit.text(), QStringLiteral("AÉB")); // a text the user edits is upper-cased whole
    // The whole text is replaced to upper-case it, yet the cursor has to stay right after the
    // inserted letter: at 2, not at the end of "AÉB", which is 3.
    QCOMPARE(edit.cursorPosition(), 2);

    // currentText() of an editable list reads its line edit, so the capitals must be in the box
    // itself and not just in how it is painted.
    QComboBox estado; // a drop-down with free typing in upper case
    estado.setEditable(true);
    estado.setLineEdit(new UpperEdit);
    QTest::keyClicks(&estado, QStringLiteral("mg"));
    QCOMPARE(estado.currentText(), QStringLiteral("MG"));

    UpperEdit livre;
    livre.setMaiusculas(false);
    QTest::keyClicks(&livre, QStringLiteral("Email@x.com"));
    QCOMPARE(livre.text(), QStringLiteral("Email@x.com"));
}

// Cursor positions count UTF-16 units. A character may be replaced, dropped silently, or dropped
// and listed in recusados; in each case the cursor moves by what changed before it.
void tst_widgets::ajusteAoLatin1_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("cursorDepois");
    QTest::addColumn<QString>("recusados");
    QTest::newRow("apóstrofo curvo") << QString::fromUtf8("OFICINA D’ÁVILA") << 10
                                     << QString::fromUtf8("OFICINA D'ÁVILA") << 10 << QString();
    QTest::newRow("aspas curvas") << QString::fromUtf8("“BOSCH” ‘X’") << 7 << "\"BOSCH\" 'X'" << 7 << QString();
    QTest::newRow("travessões e sinal de menos") << QString::fromUtf8("A–B—C−1") << 7 << "A-B-C-1" << 7 << QString();
    // One character becomes three: the cursor stood after "FIM…" at 4 and must stand after
    // "FIM..." at 6.
    QTest::newRow("reticências antes do cursor") << QString::fromUtf8("FIM… OK") << 4 << "FIM... OK" << 6 << QString();
    QTest::newRow("espaços inseparáveis") << QString::fromUtf8("R$\u00A010\u202F5") << 7 << "R$ 10 5" << 7 << QString();
    // Two of the dropped characters lie before position 4, so the cursor goes to 2; the one at the
    // end does not count.
    QTest::newRow("larguras zero somem") << QString::fromUtf8("A\u200BB\u200DC\uFEFF") << 4 << "ABC" << 2 << QString();
    QTest::newRow("seletor de variante some")
        << QString::fromUtf8("©\uFE0F") << 2 << QString::fromUtf8("©") << 1 << QString();
    QTest::newRow("euro recusado") << QString::fromUtf8("10€ X") << 3 << "10 X" << 2 << QString::fromUtf8("€");
    // The emoji fills two units, so the cursor goes back from 4 to 2, and it is reported as one
    // character.
    QTest::newRow("emoji recusado inteiro") << QString::fromUtf8("OK😀!") << 4 << "OK!" << 2 << QString::fromUtf8("😀");
    // "Ł" occurs twice and is listed once, in the order of first appearance. Three units go before
    // the cursor: 5 becomes 2.
    QTest::newRow("outro alfabeto, cada letra uma vez")
        << QString::fromUtf8("ŁÓDŹŁ") << 5 << QString::fromUtf8("ÓD") << 2 << QString::fromUtf8("ŁŹ");
    QTest::newRow("latin-1 fica como está")
        << QString::fromUtf8("AÇÃO ÿ µ ß ½ ©") << 3 << QString::fromUtf8("AÇÃO ÿ µ ß ½ ©") << 3 << QString();
}

void tst_widgets::ajusteAoLatin1()
{
    QFETCH(QString, entrada);
    QFETCH(int, cursor);
    QFETCH(QString, esperado);
    QFETCH(int, cursorDepois);
    QFETCH(QString, recusados);
    const TextoAjustado a = AjustaAoLatin1(entrada, cursor);
    QCOMPARE(a.texto, esperado);
    QCOMPARE(a.posicao, cursorDepois);
    // Compared by code point: in UTF-16 an emoji would be two entries and could not match the
    // single one in recusados.
    const QList<uint> ucs = recusados.toUcs4();
    QCOMPARE(a.recusados, (QVector<char32_t>(ucs.cbegin(), ucs.cend())));
}

// The column caixa picks the box, colado chooses between a paste and single keys, and an empty
// mensagem means that no message at all may appear.
void tst_widgets::caixasTomamSoOQueOBancoGuarda_data()
{
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<bool>("colado");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QString>("mensagem");
    const QString nenhuma;
    QTest::newRow("maiúsculas: digitado com apóstrofo curvo")
        << "maiusculas" << false << QString::fromUtf8("d’ávila…") << QString::fromUtf8("D'ÁVILA...") << nenhuma;
    QTest::newRow("maiúsculas: colado com aspas e largura zero")
        << "maiusculas" << true << QString::fromUtf8("“bosch”\u200B – ok") << QString::fromUtf8("\"BOSCH\" - OK")
        << nenhuma;
    QTest::newRow("maiúsculas: euro digitado recusado")
        << "maiusculas" << false << QString::fromUtf8("10€") << "10"
        << QString::fromUtf8("O caractere \"€\" (U+20AC) não é aceito neste campo. Tecle <ENTER>.");
    // The capital of "µ" is the Greek letter U+039C and that of "ÿ" is U+0178, both outside
    // Latin-1. These two keep their small form while the "m" between them is capitalised.
    QTest::newRow("maiúsculas: capitais fora do latin-1 não entram")
        << "maiusculas" << false << QString::fromUtf8("µm ÿ") << QString::fromUtf8("µM ÿ") << nenhuma;
    // One paste gives one message that names every refused character, in the plural form; the
    // accepted letters of the same words still go in.
    QTest::newRow("livre: colado com letras de outro alfabeto")
        << "livre" << true << QString::fromUtf8("Łódź e Ž") << QString::fromUtf8("ód e ")
        << QString::fromUtf8("Os caracteres \"Ł\" (U+0141), \"ź\" (U+017A) e \"Ž\" (U+017D) não são aceitos neste "
                             "campo. Tecle <ENTER>.");
    QTest::newRow("livre: digitado com espaço inseparável")
        << "livre" << false << QString::fromUtf8("a\u00A0b") << "a b" << nenhuma;
    // The line break survives the paste, and only the emoji is cut out of the second line.
    QTest::newRow("memo: colado em várias linhas com emoji")
        << "memo" << true << QString::fromUtf8("“Troca” do óleo\nok 😀") << QString::fromUtf8("\"Troca\" do óleo\nok ")
        << QString::fromUtf8("O caractere \"😀\" (U+1F600) não é aceito neste campo. Tecle <ENTER>.");
    QTest::newRow("memo: digitado com travessão") << "memo" << false << QString::fromUtf8("a—b") << "a-b" << nenhuma;
    // Control characters go as the zero-width ones do; a memo keeps its line breaks and tabs.
    const QString controles = QString("a") + QChar(0x00) + "b" + QChar(0x01) + "c" + QChar(0x1B) + QChar(0x7F) +
                              QChar(0x85) + "d\te\r\nf";
    // In a one-line box the tab and the line break go too, without leaving a space: "d", "e" and
    // "f" end up side by side, and no message is shown.
    QTest::newRow("livre: colado com controles") << "livre" << true << controles << "abcdef" << nenhuma;
    QTest::newRow("maiúsculas: colado com controles") << "maiusculas" << true << controles << "ABCDEF" << nenhuma;
    // The pair "\r\n" comes out as a single "\n".
    QTest::newRow("memo: colado com controles, quebras e tabulações ficam")
        << "memo" << true << controles << "abcd\te\nf" << nenhuma;
    const QString euro = QString::fromUtf8("O caractere \"€\" (U+20AC) não é aceito neste campo. Tecle <ENTER>.");
    // Number, code and list boxes keep the same rule, with the same message.
    QTest::newRow("número: sinal de menos tipográfico colado") << "numero" << true << QString::fromUtf8("−12,5")
                                                               << "-12,5" << nenhuma;
    QTest::newRow("número: euro colado recusado") << "numero" << true << QString::fromUtf8("12€") << "12" << euro;
    QTest::newRow("número: controle colado some") << "numero" << true << QString("1") + QChar(0) + "2" << "12"
                                                  << nenhuma;
    // Both the zero-width space and the null character vanish silently, so a code copied from
    // elsewhere still matches.
    QTest::newRow("código: largura zero e controle colados")
        << "codigo" << true << QString::fromUtf8("1\u200B2") + QChar(0) + "3" << "123" << nenhuma;
    QTest::newRow("código: euro digitado recusado") << "codigo" << false << QString::fromUtf8("1€") << "1" << euro;
    QTest::newRow("lista: colado com aspas curvas e controle")
        << "lista" << true << QString::fromUtf8("“Cartão”") + QChar(0) << "\"Cartão\"" << nenhuma;
    QTest::newRow("lista: euro colado recusado") << "lista" << true << QString::fromUtf8("Pix €") << "Pix " << euro;
}

void tst_widgets::caixasTomamSoOQueOBancoGuarda()
{
    QFETCH(QString, caixa);
    QFETCH(bool, colado);
    QFETCH(QString, entrada);
    QFETCH(QString, esperado);
    QFETCH(QString, mensagem);
    // Made before the box, so that a message raised at any moment of the input is caught.
    AvisosDeRecusa avisos;
    Janela j;
    QWidget* w = nullptr;
    // The three kinds of box give their text through different methods; this hides the difference
    // from the checks at the end.
    std::function<QString()> texto;
    if (caixa == "memo") {
        auto* m = j.poe(new MemoEdit);
        w = m;
        texto = [m] { return m->toPlainText(); };
    } else if (caixa == "lista") {
        // An editable drop-down list as the windows make them: its text box is theirs.
        auto* l = j.poe(new QComboBox);
        // The upper case is switched off here, so the row tests just the character rule inside a
        // list's text box.
        l->setEditable(true);
        auto* e = new UpperEdit(l);
        e->setMaiusculas(false);
        l->setLineEdit(e);
        w = e;
        texto = [l] { return l->currentText(); };
    } else {
        QLineEdit* e = nullptr;
        if (caixa == "livre")
            e = new QLineEdit;
        else if (caixa == "numero")
            e = new CurrencyEdit;
        else if (caixa == "codigo")
            e = new CodeEdit;
        else
            e = new UpperEdit;
        // A plain QLineEdit has no rule of its own and gets it from this call; the other classes
        // are used as they come.
        if (caixa == "livre")
            AceitaSoLatin1(e);
        j.poe(e);
        w = e;
        // Called through a QLineEdit pointer, and text() is not virtual, so this is the text held
        // by the base class whatever the box's own class declares.
        texto = [e] { return e->text(); };
    }
    QVERIFY(j.mostra());
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QCoreApplication::processEvents(); // a number box selects its amount once it has the focus
        // Whatever the box shows at first is removed, so that esperado is the result of the input
        // alone.
        e->clear();
    }
    if (colado) {
        QGuiApplication::clipboard()->setText(entrada);
        // Sends the platform's own paste shortcut, so the text takes the same way in as a user's
        // paste.
        QTest::keySequence(w, QKeySequence::Paste);
    } else {
        digita(w, entrada);
    }
    QCOMPARE(texto(), esperado);
    // The message may come after the key event has returned, so it is waited for.
    if (!mensagem.isEmpty())
        QTRY_COMPARE(avisos.textos, QStringList{mensagem});
    // A second round of events before the last comparison, to catch a repeated message or one that
    // should not have come.
    QCoreApplication::processEvents();
    QCOMPARE(avisos.textos, mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
}

// The limit of seven takes the first seven of the eight keys and refuses the last.
void tst_widgets::limiteSoNaDigitacao()
{
    UpperEdit edit;
    edit.setLimiteDigitacao(7);
    QTest::keyClicks(&edit, QStringLiteral("abc1d234"));
    QCOMPARE(edit.text(), QStringLiteral("ABC1D23"));
    edit.setCursorPosition(0);
    // Deleting the "A" leaves six characters, so there is room for the "x" and none for the "y".
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, QStringLiteral("xy"));
    QCOMPARE(edit.text(), QStringLiteral("XBC1D23"));

    UpperEdit colado;
    colado.setLimiteDigitacao(3);
    // A text that is too long is cut to the limit and not refused whole.
    colado.insert(QStringLiteral("abcdef")); // as a paste does
    QCOMPARE(colado.text(), QStringLiteral("ABC"));
}

// The limit holds for typing alone. A code set by the program, by call or through the property,
// stays whole even if longer; cut, it would be another code.
void tst_widgets::codigoNaoCortado()
{
    CodeEdit edit;
    edit.setLimiteDigitacao(3);
    edit.setText(QStringLiteral("123456"));
    QCOMPARE(edit.text(), QStringLiteral("123456"));
    QCOMPARE(edit.property("text").toString(), QStringLiteral("123456"));
    edit.setProperty("text", QStringLiteral("ABCDEF"));
    QCOMPARE(edit.text(), QStringLiteral("ABCDEF"));

    // Moves the cursor to the end without selecting, since a selection would be replaced by the
    // key instead of testing growth.
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral("7"));
    QCOMPARE(edit.text(), QStringLiteral("ABCDEF")); // no growth past the limit
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("ABCDE")); // but it can be shortened

    QSignalSpy cliques(&edit, &CodeEdit::botaoClicado);
    edit.botao()->click();
    QCOMPARE(cliques.count(), 1);
    // The button must not take the focus: a click on it would otherwise count as leaving the
    // field.
    QCOMPARE(edit.botao()->focusPolicy(), Qt::NoFocus);
    // The key emits the same signal as the button, hence a count of 2, and adds nothing to the
    // text.
    QTest::keyClick(&edit, Qt::Key_F3); // the keyboard's way to the lookup
    QCOMPARE(cliques.count(), 2);
    QCOMPARE(edit.text(), QStringLiteral("ABCDE"));
}

// The value expected is the one after the box has been left; mostrado is its display form then.
void tst_widgets::moedaDigitada_data()
{
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("vírgula decimal") << 2 << "1234,5" << 1234.5 << "1.234,50";
    QTest::newRow("com milhar") << 2 << "1.234,56" << 1234.56 << "1.234,56";
    QTest::newRow("letras recusadas") << 2 << "12a,3" << 12.3 << "12,30";
    // A tie goes to the even digit: 1,245 lies halfway between 1,24 and 1,25, and 4 is even.
    QTest::newRow("empate ao par abaixo") << 2 << "1,245" << 1.24 << "1,24";
    // The same rule upwards: between 1,23 and 1,24 the even digit is the 4, so this row gives the
    // same value as the one before.
    QTest::newRow("empate ao par acima") << 2 << "1,235" << 1.24 << "1,24";
    QTest::newRow("três casas") << 3 << "2,5" << 2.5 << "2,500";
    QTest::newRow("negativo") << 2 << "-3,33" << -3.33 << "-3,33";
    QTest::newRow("vazio é zero") << 2 << "" << 0.0 << "0,00";
    // A lone sign is no number, unlike an empty box, which is zero: the 7 set before the typing
    // comes back.
    QTest::newRow("só o sinal mantém o valor anterior") << 2 << "-" << 7.0 << "7,00";
}

void tst_widgets::moedaDigitada()
{
    QFETCH(int, casas);
    QFETCH(QString, digitado);
    QFETCH(double, valor);
    QFETCH(QString, mostrado);
    Janela janela;
    auto* outro = janela.poe(new QLineEdit);
    auto* edit = janela.poe(new CurrencyEdit);
    edit->setCasasDecimais(casas);
    // Starts at 7 so that a value that was kept can be told from one that became zero. The spy is
    // made afterwards and does not count this call.
    edit->setValue(Currency(7));
    QVERIFY(janela.mostra());
    QSignalSpy alterado(edit, &CurrencyEdit::valorAlterado);

    edit->setFocus(Qt::TabFocusReason); // Tab selects all, so typing replaces the value
    // Clears the selected amount. Without it the row with nothing to type would leave the 7 in
    // place and test nothing.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, digitado);
    outro->setFocus();
    QCOMPARE(edit->value(), Currency::fromDouble(valor));
    QCOMPARE(edit->QLineEdit::text(), mostrado);
    // One signal for the whole edit and not one for each key; none when the value ends where it
    // began.
    QCOMPARE(alterado.count(), valor == 7.0 ? 0 : 1);
}

void tst_widgets::moedaExibicao()
{
    Janela janela;
    // The first box takes the focus when the window becomes active, which leaves the amount box
    // unfocused and so in its display form.
    janela.poe(new QLineEdit);
    auto* edit = janela.poe(new CurrencyEdit);
    QVERIFY(janela.mostra());
    QCOMPARE(edit->alignment() & Qt::AlignRight, Qt::AlignRight);
    edit->setValue(Currency::fromDouble(1234.5));
    QCOMPARE(edit->QLineEdit::text(), QStringLiteral("1.234,50"));
    edit->setMostraSimbolo(true);
    QCOMPARE(edit->QLineEdit::text(), QStringLiteral("R$1.234,50"));
    // With the symbol on, a negative amount goes in parentheses and has a space after the symbol,
    // unlike a positive one.
    edit->setValue(Currency::fromDouble(-5));
    QCOMPARE(edit->QLineEdit::text(), QStringLiteral("(R$ 5,00)"));
    edit->setMostraSimbolo(false);
    // Grouped thousands and no decimals. It affects the display alone: the ,40 hidden here shows
    // up again once the box has the focus.
    edit->setFormatoExibicao(QStringLiteral(",0"));
    edit->setValue(Currency::fromDouble(1234.4));
    QCOMPARE(edit->QLineEdit::text(), QStringLiteral("1.234"));
    edit->setFocus();
    QCOMPARE(edit->QLineEdit::text(), QStringLiteral("1234,40")); // typing form while focused
}

void tst_widgets::moedaDoProgramaMantemCasas()
{
    Janela janela;
    auto* outro = janela.poe(new QLineEdit);
    auto* edit = janela.poe(new CurrencyEdit);
    QVERIFY(janela.mostra());
    // The value has four decimals and the box shows two. Leaving without typing must not read the
    // shown 1,23 back into the value.
    edit->setValue(Currency::fromDouble(1.2345));
    QCOMPARE(edit->QLineEdit::text(), QStringLiteral("1,23"));
    edit->setFocus();
    outro->setFocus();
    QCOMPARE(edit->value(), Currency::fromDouble(1.2345)); // passing through the box loses nothing

    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(edit, QStringLiteral("9,99"));
    QCOMPARE(edit->value(), Currency::fromDouble(9.99)); // read while still in the box

    // A click into the box (not Tab) also leaves the amount selected, so typing replaces it.
    outro->setFocus();
    // The click lands near the right edge, where the right-aligned amount ends. If it left a bare
    // cursor there, the 5 would be appended to the amount instead of replacing it.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 3, edit->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(edit, QStringLiteral("5"));
    QCOMPARE(edit->value(), Currency(5));

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12"));
    // Read as a thousands dot, the same keys would give 12500 instead of 12,5.
    QTest::keyClick(edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(edit, QStringLiteral("500"));
    QCOMPARE(edit->QLineEdit::text(), QStringLiteral("12,500")); // the keypad's decimal key, not a thousands dot
    QCOMPARE(edit->value(), Currency::fromDouble(12.5));
}

void tst_widgets::dataDigitada_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<bool>("branco");
    QTest::addColumn<bool>("valida");
    QTest::newRow("data completa") << "31122025" << QDate(2025, 12, 31) << false << true;
    // An empty date is valid, so a caller that requires one has to ask emBranco() as well.
    QTest::newRow("em branco") << "" << QDate() << true << true;
    QTest::newRow("31 de fevereiro") << "31022025" << QDate() << false << false;
    // Day and month without a year: neither blank nor valid, and date() gives an invalid QDate as
    // it does for the blank box.
    QTest::newRow("em parte") << "0102" << QDate() << false << false;
    QTest::newRow("ano de dois dígitos") << "010225" << QDate(2025, 2, 1) << false << true;
    // Two digits are read in the hundred years around the program's day (2025 here), not the machine's.
    QTest::newRow("dois dígitos do século passado") << "010276" << QDate(1976, 2, 1) << false << true;
}

void tst_widgets::dataDigitada()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, data);
    QFETCH(bool, branco);
    QFETCH(bool, valida);
    // Fixes the day in 2025, so that 76 is read as 1976: 2076 would lie 51 years ahead. With the
    // machine's clock the outcome would depend on the year of the run.
    const RelogioFixo relogio;
    DateEdit edit;
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, digitado);
    QCOMPARE(edit.date(), data);
    QCOMPARE(edit.emBranco(), branco);
    QCOMPARE(edit.dataValida(), valida);
    if (branco)
        QCOMPARE(edit.text().trimmed(), QStringLiteral("/  /"));
}

void tst_widgets::dataDoPrograma()
{
    DateEdit edit;
    edit.setDate(QDate(2025, 3, 7));
    QCOMPARE(edit.text(), QStringLiteral("07/03/2025"));
    // An invalid QDate clears the box back to its blanks and slashes, ten characters in all.
    edit.setDate(QDate());
    QVERIFY(edit.emBranco());
    QCOMPARE(edit.text(), QStringLiteral("  /  /    "));
}

void tst_widgets::dataPeloCalendario()
{
    const RelogioFixo relogio;
    Janela janela;
    auto* edit = janela.poe(new DateEdit);
    edit->setBotaoCalendario(true);
    QVERIFY(janela.mostra());
    QCOMPARE(edit->botaoCalendario()->focusPolicy(), Qt::NoFocus);
    edit->botaoCalendario()->click();
    QVERIFY(edit->calendario()->isVisible());
    QCOMPARE(edit->calendario()->selectedDate(), DiaDoTeste()); // an empty box opens the calendar on today
    // Emits the calendar's own signal, as a click on a day does, without having to find where that
    // day is drawn.
    emit edit->calendario()->clicked(QDate(2025, 6, 30));
    QCOMPARE(edit->date(), QDate(2025, 6, 30));
    QVERIFY(!edit->calendario()->isVisible());
}

// Only the user moving to another control leaves a field; a check that puts the focus back is not the
// leave of the field the focus was on its way to.
void tst_widgets::saidaDoCampo()
{
    Janela janela;
    auto* codigo = janela.poe(new QLineEdit);
    auto* seguinte = janela.poe(new QLineEdit);
    int saidasCodigo = 0, saidasSeguinte = 0;
    connect(SaidaCampo::de(codigo), &SaidaCampo::saiu, [&] {
        ++saidasCodigo;
        codigo->setFocus(); // a refused code keeps the focus
    });
    connect(SaidaCampo::de(seguinte), &SaidaCampo::saiu, [&] { ++saidasSeguinte; });
    // Asking twice for the same field gives the same object, so several handlers can share it
    // without a second watcher on the field.
    QCOMPARE(SaidaCampo::de(codigo), SaidaCampo::de(codigo));
    QVERIFY(janela.mostra());

    codigo->setFocus();
    // Tab starts moving the focus to seguinte, and the handler pulls it back at once. That must
    // count as one leave of codigo and none of seguinte.
    QTest::keyClick(codigo, Qt::Key_Tab);
    QCOMPARE(saidasCodigo, 1);
    QCOMPARE(saidasSeguinte, 0);
    QCOMPARE(QApplication::focusWidget(), codigo);
    // Opening a popup or switching windows takes the focus away without the user having left the
    // field.
    for (const Qt::FocusReason motivo : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        // The event is sent by hand and moves no real focus, so the reason it carries is the one
        // thing that varies.
        QFocusEvent saida(QEvent::FocusOut, motivo);
        QApplication::sendEvent(codigo, &saida);
    }
    QCOMPARE(saidasCodigo, 1);
    QFocusEvent clique(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(codigo, &clique);
    QCOMPARE(saidasCodigo, 2);

    // A window closed with the focus in a field: the field loses it as it is destroyed, which is no leave (the
    // window's handler would run on a window already half gone).
    Janela principal;
    auto* outra = principal.poe(new Janela);
    auto* campo = outra->poe(new QComboBox);
    campo->setEditable(true);
    int saidasCampo = 0;
    // Having outra as context does not silence this by itself: QWidget's destructor deletes the
    // children before QObject's ends the connections, so a signal sent at that moment would still
    // arrive.
    connect(SaidaCampo::de(campo), &SaidaCampo::saiu, outra, [&] { ++saidasCampo; });
    QVERIFY(principal.mostra());
    campo->setFocus();
    // The text box of an editable list passes its focus on to the list, so the list is the focus
    // widget.
    QCOMPARE(QApplication::focusWidget(), campo);
    delete outra;
    QCOMPARE(saidasCampo, 0);
}

void tst_widgets::enterMoveFoco()
{
    Janela janela;
    auto* a = janela.poe(new QLineEdit);
    auto* b = janela.poe(new MaskEdit(QStringLiteral("99999-999")));
    auto* c = janela.poe(new QComboBox);
    c->setEditable(true);
    auto* d = janela.poe(new CurrencyEdit);
    auto* e = janela.poe(new UpperEdit);
    auto* ignorado = janela.poe(new QLineEdit);
    // Stands after the ignored box to give a wrong move somewhere to go; as the last box, ignorado
    // could keep the focus for lack of a next one.
    auto* f = janela.poe(new QLineEdit);
    auto* filtro = EnterMoveFocus::instala(&janela);
    filtro->ignora(ignorado);
    QVERIFY(janela.mostra());

    a->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), b);
    // The keypad's Enter is another key code and has to move the focus too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d);
    QTest::keyClicks(d, QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), e);
    // Enter leaves the amount box as Tab does, and the typed amount is its value by then.
    QCOMPARE(d->value(), Currency(5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ignorado);
    // Enter moves the focus into the ignored box but does nothing to take it out again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ignorado);
    Q_UNUSED(f);
}

void tst_widgets::enterEmMemoEBotao()
{
    Janela janela;
    auto* memo = janela.poe(new QPlainTextEdit);
    auto* botao = janela.poe(new QPushButton(QStringLiteral("Ok")));
    auto* depois = janela.poe(new QLineEdit);
    EnterMoveFocus::instala(&janela);
    QVERIFY(janela.mostra());

    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("linha 1"));
    // In a text of several lines Enter belongs to the text: it breaks the line and the focus
    // stays.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("linha 2"));
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(memo->toPlainText(), QStringLiteral("linha 1\nlinha 2"));

    QSignalSpy cliques(botao, &QPushButton::clicked);
    botao->setFocus();
    QTest::keyClick(botao, Qt::Key_Return);
    // On a button Enter must click exactly once: neither pass on without clicking nor click a
    // second time.
    QCOMPARE(cliques.count(), 1);
    Q_UNUSED(depois);
}

void tst_widgets::ctrlDeleteEngolidoNaGrade()
{
    QStandardItemModel modelo(3, 2);
    // Declared after the model, so the grid is destroyed first and does not outlive the rows it
    // shows.
    GradeQueConta grade;
    grade.setModel(&modelo);
    GridKeyFilter::instala(&grade);
    // QTableView's own key handling would not be seen here; a count of zero shows that the filter
    // stopped the key before the grid.
    QTest::keyClick(&grade, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(grade.teclas, 0);
    QCOMPARE(modelo.rowCount(), 3);
    QTest::keyClick(&grade, Qt::Key_Delete);
    QCOMPARE(grade.teclas, 1); // plain Delete reaches the window's own handling
}

QTEST_MAIN(tst_widgets)
#include "tst_widgets.moc"
