/*
 * Tests how settings travel between Config.ini, DATA.INI and the TFrmBackup window. The first
 * tests drive ArquivoIni directly and compare values and raw bytes; the next ones prepare a
 * Config.ini, or leave it missing or unwritable, open the window on its folder and check what it
 * shows, stores or reports. The last ones cover SenhaBanco, which picks a DATA.INI and turns its
 * contents into credentials, with sealed passwords built here by selado. Each test works in
 * temporary folders of its own, so they share little more than the constant configCorvane and the
 * libsodium setup done in initTestCase.
 */
#include "ArquivoIni.h"
#include "BancoTeste.h"
#include "SenhaBanco.h"
#include "UFrmBackup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sodium.h>

namespace {

// Settings that belong to another program and must survive the writes. The sample mixes a comment,
// CRLF endings, a key with spaces around the equals sign, a blank line and accented text. It ends
// with a line break, so tests can append a section to it directly. Its bytes are repeated in
// iniMantemAsOutrasSecoes, so a change here needs the same change there.
const QByteArray configCorvane = "; configuração do sistema\r\n"
                                 "[CONFIGURACAO]\r\n"
                                 "pesquisa_parte=S\r\n"
                                 "pesquisapadrao_parte = N\r\n"
                                 "\r\n"
                                 "[Outra]\r\n"
                                 "chave=valor com espaços\r\n";

// Seals a password with libsodium's secretbox and returns it as the text a DATA.INI would hold:
// the prefix, then the base64 of nonce, authentication tag and ciphertext in that order. The key
// must hold crypto_secretbox_KEYBYTES bytes, because the library reads that many without being
// told a length.
QString selado(const QString& senha, const QByteArray& chave)
{
    unsigned char nonce[crypto_secretbox_NONCEBYTES];
    // A fresh nonce for each call makes the sealed text differ every time, so tests can compare
    // only the opened password, never the sealed form.
    randombytes_buf(nonce, sizeof nonce);
    const QByteArray claro = senha.toUtf8();
    // The size counts UTF-8 bytes, not characters. "çenha forte" has 11 characters but 12 bytes,
    // so the buffer takes 24 for the nonce, 16 for the tag and 12 for the text: 52 in all.
    QByteArray tudo(int(sizeof nonce + crypto_secretbox_MACBYTES) + claro.size(), '\0');
    memcpy(tudo.data(), nonce, sizeof nonce);
    // Writes the tag and the ciphertext right behind the nonce, filling the rest of the buffer
    // exactly.
    crypto_secretbox_easy(reinterpret_cast<unsigned char*>(tudo.data()) + sizeof nonce,
                          reinterpret_cast<const unsigned char*>(claro.constData()), size_t(claro.size()), nonce,
                          reinterpret_cast<const unsigned char*>(chave.constData()));
    // The macro's length includes the closing NUL. For the 52 bytes above, base64 takes 72
    // characters, so this buffer has 73 bytes.
    QByteArray b64(int(sodium_base64_ENCODED_LEN(size_t(tudo.size()), sodium_base64_VARIANT_ORIGINAL)), '\0');
    sodium_bin2base64(b64.data(), size_t(b64.size()), reinterpret_cast<const unsigned char*>(tudo.constData()),
                      size_t(tudo.size()), sodium_base64_VARIANT_ORIGINAL);
    // Passing a plain char pointer makes the conversion stop at the NUL in the buffer's last byte,
    // which keeps it out of the resulting text.
    return QStringLiteral("corvane-sealed:1:") + QString::fromLatin1(b64.constData());
}

} // namespace

class tst_configuracao : public QObject
{
    Q_OBJECT
private slots:
    // sodium_init returns 0 the first time, 1 when the library was already set up and -1 on
    // failure, so anything from 0 up is a success.
    void initTestCase() { QVERIFY(sodium_init() >= 0); }
    void iniMantemAsOutrasSecoes();
    void iniSemArquivo();
    void iniValorComQuebraDeLinhaFicaNumaLinha();
    void janelaCarregaEGrava_data();
    void janelaCarregaEGrava();
    void configVaziaPedeConfiguracao();
    void gravarSemMudarNadaMantemOArquivo();
    void falhaAoGravarEAvisada();
    void falhaAoGravarNaoDisparaOAutomatico();
    void senhaDoBanco_data();
    void senhaDoBanco();
    void dataIniDaPastaDeTrabalhoPrimeiro();
};

// Writes three values and then compares the whole file, so that a lost comment, a moved line or a
// changed line ending fails the test just as a wrong value does.
void tst_configuracao::iniMantemAsOutrasSecoes()
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath("Config.ini");
    BancoTeste::escreve(ini, configCorvane);
    ArquivoIni::grava(ini, "BACKUP_BANCO", "servidor", "/dados/BDDADOS.FDB");
    // The section name differs from the previous call only in case, so this must land in the
    // section that call made. The key is new there, and the expected file keeps it in the capitals
    // given here.
    ArquivoIni::grava(ini, "backup_banco", "BACKUP", "/copias");
    // Here the key already exists in lower case. The value is replaced while the file's own
    // spelling stays, giving "chave=novo" and not "CHAVE=novo".
    ArquivoIni::grava(ini, "Outra", "CHAVE", "novo");
    // The file spells this section and key in the opposite case and puts spaces around the equals
    // sign; the value must come back trimmed.
    QCOMPARE(ArquivoIni::le(ini, "configuracao", "PESQUISAPADRAO_PARTE"), QStringLiteral("N"));
    QCOMPARE(ArquivoIni::le(ini, "BACKUP_BANCO", "servidor"), QStringLiteral("/dados/BDDADOS.FDB"));
    // The new section goes to the end, and its lines take the CRLF endings the file already uses.
    QCOMPARE(BancoTeste::conteudo(ini), QByteArray("; configuração do sistema\r\n"
                                                   "[CONFIGURACAO]\r\n"
                                                   "pesquisa_parte=S\r\n"
                                                   "pesquisapadrao_parte = N\r\n"
                                                   "\r\n"
                                                   "[Outra]\r\n"
                                                   "chave=novo\r\n"
                                                   "[BACKUP_BANCO]\r\n"
                                                   "servidor=/dados/BDDADOS.FDB\r\n"
                                                   "BACKUP=/copias\r\n"));
}

// A missing file reads as an empty value, and the first write creates it. With no earlier lines to
// follow, the endings are plain line feeds.
void tst_configuracao::iniSemArquivo()
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath("Config.ini");
    QCOMPARE(ArquivoIni::le(ini, "BACKUP_BANCO", "servidor"), QString());
    ArquivoIni::grava(ini, "ARQUIVO_COMUM", "caminho1", "/xml");
    QCOMPARE(BancoTeste::conteudo(ini), QByteArray("[ARQUIVO_COMUM]\ncaminho1=/xml\n"));
    // The file exists by now but lacks this section, which must read the same as a missing file.
    QCOMPARE(ArquivoIni::le(ini, "BACKUP_BANCO", "servidor"), QString());
}

// A value has to stay on one line whatever it contains. Each break becomes one space, with the
// pair CR LF counting as a single break, so the three breaks in this path give three spaces.
void tst_configuracao::iniValorComQuebraDeLinhaFicaNumaLinha()
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath("Config.ini");
    BancoTeste::escreve(ini, configCorvane);
    // A pasted path whose line breaks would otherwise open a section of corvane's and change its key.
    ArquivoIni::grava(ini, "BACKUP_BANCO", "servidor", "/dados\n[CONFIGURACAO]\r\npesquisa_parte=N\r/BDDADOS.FDB");
    // Writing the same value again must replace the line, not add to it. The last check would fail
    // if a second servidor line, or leftovers of the first, stood at the end of the file.
    ArquivoIni::grava(ini, "BACKUP_BANCO", "servidor", "/dados\n[CONFIGURACAO]\r\npesquisa_parte=N\r/BDDADOS.FDB");
    // If the embedded text had become real lines, this key could read N; it must still hold the S
    // from configCorvane.
    QCOMPARE(ArquivoIni::le(ini, "CONFIGURACAO", "pesquisa_parte"), QStringLiteral("S"));
    QCOMPARE(ArquivoIni::le(ini, "BACKUP_BANCO", "servidor"),
             QStringLiteral("/dados [CONFIGURACAO] pesquisa_parte=N /BDDADOS.FDB"));
    QVERIFY(BancoTeste::conteudo(ini).endsWith(
        "[BACKUP_BANCO]\r\nservidor=/dados [CONFIGURACAO] pesquisa_parte=N /BDDADOS.FDB\r\n"));
}

// Each row gives the stored text, what the window shows for it and what is stored after closing.
// The first column feeds both the automatic key and the delete key, so both check boxes are
// expected to follow the same rule.
void tst_configuracao::janelaCarregaEGrava_data()
{
    QTest::addColumn<QString>("automatico");
    QTest::addColumn<QString>("dias");
    QTest::addColumn<bool>("marcado");
    QTest::addColumn<int>("diasNaJanela");
    QTest::addColumn<QString>("automaticoGravado");
    QTest::addColumn<QString>("diasGravados");
    QTest::newRow("S marca") << "S"
                             << "10" << true << 10 << "S"
                             << "10";
    // Only a capital S ticks a box. A lower case s leaves it clear, and closing the window then
    // stores N in place of the original text.
    QTest::newRow("s minúsculo não marca") << "s"
                                           << "5" << false << 5 << "N"
                                           << "5";
    QTest::newRow("Sim não marca") << "Sim"
                                   << "30" << false << 30 << "N"
                                   << "30";
    // The number of days is held between 5 and 30: 3 is raised to 5, and the 45 of the next row is
    // lowered to 30. The corrected number is also what gets written back.
    QTest::newRow("3 dias vira 5") << "N"
                                   << "3" << false << 5 << "N"
                                   << "5";
    QTest::newRow("45 dias vira 30") << "N"
                                     << "45" << false << 30 << "N"
                                     << "30";
    // Text that is not a number falls back to 7, as does the empty value in the next row, instead
    // of being pulled up to the lower limit of 5.
    QTest::newRow("abc vira 7") << ""
                                << "abc" << false << 7 << "N"
                                << "7";
    QTest::newRow("vazio vira 7") << ""
                                  << "" << false << 7 << "N"
                                  << "7";
}

// Runs a full cycle for each row: prepare the file, open the window on its folder, check the
// fields, type one new value, close, and read the file again.
void tst_configuracao::janelaCarregaEGrava()
{
    QFETCH(QString, automatico);
    QFETCH(QString, dias);
    QTemporaryDir pasta;
    const QString ini = pasta.filePath("Config.ini");
    BancoTeste::escreve(ini, configCorvane);
    // A path that does not exist keeps the automatic run, if the box is ticked, from doing anything.
    ArquivoIni::grava(ini, "BACKUP_BANCO", "servidor", pasta.filePath("nada.fdb"));
    ArquivoIni::grava(ini, "BACKUP_BANCO", "automatico", automatico);
    ArquivoIni::grava(ini, "BACKUP_BANCO", "apaga_bkp", automatico);
    ArquivoIni::grava(ini, "BACKUP_BANCO", "dias_apaga_bkp", dias);
    ArquivoIni::grava(ini, "BACKUP_XML_SAIDA", "caminho", "/xml/saida");
    ArquivoIni::grava(ini, "BACKUP_XML_ENTRADA", "salvar", "/copias/entrada");
    ArquivoIni::grava(ini, "ARQUIVO_COMUM", "caminho4", "/comum/4");
    ArquivoIni::grava(ini, "ARQUIVO_COMUM", "salvar", "/comum/copias");

    QFETCH(bool, marcado);
    QFETCH(int, diasNaJanela);
    QFETCH(QString, automaticoGravado);
    QFETCH(QString, diasGravados);
    BancoTeste::Mensagens mensagens;
    {
        // The window receives the folder, not the file, and looks for Config.ini inside it. The
        // inner block destroys the window before the file is read back.
        TFrmBackup janela(pasta.path());
        janela.show();
        // findChild searches by object name and returns null when nothing matches, so the names
        // used in these tests must stay in step with the window's.
        QCOMPARE(janela.findChild<QCheckBox*>("chckbxAutomatico")->isChecked(), marcado);
        QCOMPARE(janela.findChild<QCheckBox*>("chckbxApagar")->isChecked(), marcado);
        QCOMPARE(janela.findChild<QSpinBox*>("spnedtDia")->value(), diasNaJanela);
        QCOMPARE(janela.findChild<QLineEdit*>("txtCaminhoBanco")->text(), pasta.filePath("nada.fdb"));
        // No backup key was written above, so the field starts empty, and the stored value must
        // still read as empty after closing.
        QCOMPARE(janela.findChild<QLineEdit*>("txtCaminhoBackup")->text(), QString());
        QCOMPARE(janela.findChild<QLineEdit*>("txtCaminhoXMLSaida")->text(), QStringLiteral("/xml/saida"));
        QCOMPARE(janela.findChild<QLineEdit*>("txtSalvarXMLEntrada")->text(), QStringLiteral("/copias/entrada"));
        QCOMPARE(janela.findChild<QLineEdit*>("txtLocal4")->text(), QStringLiteral("/comum/4"));
        QCOMPARE(janela.findChild<QLineEdit*>("txtSalvaArquivoComum")->text(), QStringLiteral("/comum/copias"));
        // Typed only after loading, so finding it in the file later proves that closing saves the
        // fields and not merely the values first read.
        janela.findChild<QLineEdit*>("txtLocal2")->setText("/comum/2");
        QTest::mouseClick(janela.findChild<QPushButton*>("btnFechar"), Qt::LeftButton);
        QVERIFY(!janela.isVisible());
    }
    QCOMPARE(ArquivoIni::le(ini, "BACKUP_BANCO", "automatico"), automaticoGravado);
    QCOMPARE(ArquivoIni::le(ini, "BACKUP_BANCO", "apaga_bkp"), automaticoGravado);
    QCOMPARE(ArquivoIni::le(ini, "BACKUP_BANCO", "dias_apaga_bkp"), diasGravados);
    QCOMPARE(ArquivoIni::le(ini, "BACKUP_BANCO", "backup"), QString());
    QCOMPARE(ArquivoIni::le(ini, "ARQUIVO_COMUM", "caminho2"), QStringLiteral("/comum/2"));
    QCOMPARE(ArquivoIni::le(ini, "ARQUIVO_COMUM", "caminho4"), QStringLiteral("/comum/4"));
    // The other program's part must still open the file byte for byte, with this tool's sections
    // after it.
    QVERIFY(BancoTeste::conteudo(ini).startsWith(configCorvane));
    QVERIFY(mensagens.vistas.isEmpty());
}

// With no Config.ini at all, the window must open with empty paths, clear boxes and 7 days. Asking
// for a backup then leaves a notice in the window's log and raises no message box.
void tst_configuracao::configVaziaPedeConfiguracao()
{
    QTemporaryDir pasta;
    BancoTeste::Mensagens mensagens;
    TFrmBackup janela(pasta.path());
    janela.show();
    for (const char* nome :
         {"txtCaminhoBanco", "txtCaminhoBackup", "txtCaminhoXMLSaida", "txtLocal1", "txtSalvaArquivoComum"})
        QCOMPARE(janela.findChild<QLineEdit*>(nome)->text(), QString());
    QVERIFY(!janela.findChild<QCheckBox*>("chckbxAutomatico")->isChecked());
    QVERIFY(!janela.findChild<QCheckBox*>("chckbxApagar")->isChecked());
    QCOMPARE(janela.findChild<QSpinBox*>("spnedtDia")->value(), 7);
    QTest::mouseClick(janela.findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    QCOMPARE(janela.findChild<QPlainTextEdit*>("mmAvisos")->toPlainText(),
             QStringLiteral("Você precisa configurar o gerenciador de backup primeiro!"));
    QVERIFY(mensagens.vistas.isEmpty());
}

// Opening and closing without an edit must leave the file identical to the byte, including its
// empty values and its CRLF endings.
void tst_configuracao::gravarSemMudarNadaMantemOArquivo()
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath("Config.ini");
    // Each value is already in the form the window would store: the boxes hold S or N and 9 lies
    // within 5 to 30. A value outside those forms would be corrected on closing and break the
    // comparison. A setting added to the window also needs its line here, or saving could append
    // one.
    const QByteArray tudo = configCorvane +
                            "[BACKUP_BANCO]\r\nservidor=/d/BDDADOS.FDB\r\nbackup=\r\nautomatico=N\r\napaga_bkp=S\r\n"
                            "dias_apaga_bkp=9\r\n[BACKUP_XML_SAIDA]\r\ncaminho=\r\nsalvar=\r\n[BACKUP_XML_ENTRADA]\r\n"
                            "caminho=\r\nsalvar=\r\n[ARQUIVO_COMUM]\r\ncaminho1=/a\r\ncaminho2=\r\ncaminho3=\r\n"
                            "caminho4=\r\nsalvar=/b\r\n";
    BancoTeste::escreve(ini, tudo);
    {
        TFrmBackup janela(pasta.path());
        janela.show();
        janela.close();
    }
    QCOMPARE(BancoTeste::conteudo(ini), tudo);
}

// A failed save must not trap the user: the window still closes, after telling them which file
// could not be written.
void tst_configuracao::falhaAoGravarEAvisada()
{
    QTemporaryDir pasta;
    // A folder where the file should be: every write fails, whoever runs the test.
    QVERIFY(QDir(pasta.path()).mkdir("Config.ini"));
    BancoTeste::Mensagens mensagens;
    TFrmBackup janela(pasta.path());
    janela.show();
    janela.close();
    QVERIFY(!janela.isVisible());
    // Closing has many settings to store, yet the failure must be reported once and not once for
    // each key.
    QCOMPARE(mensagens.erros().size(), 1);
    QVERIFY2(mensagens.erros().first().contains("Config.ini"), qPrintable(mensagens.erros().first()));
}

// Sets up everything the automatic run needs, then makes the save fail while closing. The run must
// neither be waiting on its timer while the error is shown nor leave anything in the log.
void tst_configuracao::falhaAoGravarNaoDisparaOAutomatico()
{
    QTemporaryDir pasta;
    QVERIFY(QDir(pasta.path()).mkdir("Config.ini"));
    QStringList vistas;
    // However long the user reads the error box, the automatic run's tick must not come under it.
    QTimer* timer = nullptr;
    bool tickPendenteNaCaixa = false;
    // Installs its own responder because the timer has to be examined at the very moment the
    // message appears. The lambda refers to local variables, so it must not stay installed after
    // they are gone.
    InstalaRespondedorMensagem([&](const QString& texto, TipoMensagem) {
        vistas << texto;
        // The pointer is null until the window exists, so a message raised during construction
        // counts as no pending tick.
        tickPendenteNaCaixa = timer && timer->isActive();
    });
    {
        TFrmBackup janela(pasta.path());
        timer = janela.findChild<QTimer*>("Timer2");
        QVERIFY(timer);
        janela.show();
        janela.findChild<QCheckBox*>("chckbxAutomatico")->setChecked(true);
        janela.findChild<QLineEdit*>("txtCaminhoBanco")->setText(pasta.filePath("nada.fdb"));
        janela.findChild<QLineEdit*>("txtCaminhoBackup")->setText(pasta.path());
        janela.close();
        QVERIFY(!janela.isVisible());
        // The automatic run would have had a database path to report on, so an empty log shows
        // that it did not start.
        QCOMPARE(janela.findChild<QPlainTextEdit*>("mmAvisos")->toPlainText(), QString());
    }
    InstalaRespondedorMensagem({});
    // The flag keeps only the reading taken at the latest message, so it covers the whole close
    // only if there was exactly one.
    QCOMPARE(vistas.size(), 1);
    QVERIFY(!tickPendenteNaCaixa);
}

// The sealed rows use placeholders because their text depends on random keys made when the row
// runs. The last column tells a password that was read from one that could not be, since both
// failures and absent passwords give empty text.
void tst_configuracao::senhaDoBanco_data()
{
    QTest::addColumn<QString>("dataIni");
    QTest::addColumn<bool>("comChave");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("lida");
    QTest::newRow("senha simples") << "Database=/d/BDDADOS.FDB\nPassword=segredo\n"
                                   << true << "SYSDBA"
                                   << "segredo" << true;
    QTest::newRow("chave em maiúsculas, CRLF") << "DATABASE=/d/x.fdb\r\nPASSWORD=segredo\r\n"
                                               << true << "SYSDBA"
                                               << "segredo" << true;
    QTest::newRow("selada") << "Password=@SELADA@\n"
                            << true << "SYSDBA"
                            << "çenha forte" << true;
    // The same sealed text as the row before, but without a key file on disk: the password is
    // empty and reported as not read.
    QTest::newRow("selada sem arquivo de chave") << "Password=@SELADA@\n"
                                                 << false << "SYSDBA"
                                                 << "" << false;
    QTest::newRow("selada com outra chave") << "Password=@OUTRA@\n"
                                            << true << "SYSDBA"
                                            << "" << false;
    // The prefix is right but what follows is not, since a hyphen is outside the standard base64
    // alphabet. The raw text must not be passed on as if it were a plain password.
    QTest::newRow("selada estragada") << "Password=corvane-sealed:1:nao-e-base64\n"
                                      << true << "SYSDBA"
                                      << "" << false;
    QTest::newRow("sem linha de senha") << "Database=/d/x.fdb\n"
                                        << true << "SYSDBA"
                                        << "" << false;
    // A User_Name line replaces SYSDBA, the user expected in the rows that lack one.
    QTest::newRow("usuário do arquivo") << "User_Name=ADMIN\nPassword=x\n"
                                        << true << "ADMIN"
                                        << "x" << true;
}

// Builds a configuration folder and a DATA.INI for the row, then reads the credentials back
// through SenhaBanco and compares them with the row's columns.
void tst_configuracao::senhaDoBanco()
{
    QFETCH(QString, dataIni);
    QFETCH(bool, comChave);
    QTemporaryDir pasta;
    // Points the key lookup at the temporary folder, so the test depends on no key in the real
    // user's configuration. It must be set before arquivoChave is called.
    qputenv("XDG_CONFIG_HOME", pasta.filePath("config").toUtf8());
    QByteArray chave(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(chave.data(), size_t(chave.size()));
    QByteArray outra(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(outra.data(), size_t(outra.size()));
    if (comChave) {
        QDir().mkpath(pasta.filePath("config/corvane"));
        BancoTeste::escreve(pasta.filePath("config/corvane/datakey"), chave);
        QFile::setPermissions(pasta.filePath("config/corvane/datakey"), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Rows without a placeholder pass through both replacements unchanged. The second one seals
    // with a key that is never written to disk, so opening it must fail.
    dataIni.replace("@SELADA@", selado(QStringLiteral("çenha forte"), chave));
    dataIni.replace("@OUTRA@", selado(QStringLiteral("çenha forte"), outra));
    BancoTeste::escreve(pasta.filePath("DATA.INI"), dataIni.toUtf8());
    // Checked in the row without a key file too: the path is worked out whether or not the file
    // exists.
    QCOMPARE(SenhaBanco::arquivoChave(), pasta.filePath("config/corvane/datakey"));

    const Credenciais c = SenhaBanco::le(pasta.filePath("DATA.INI"), SenhaBanco::arquivoChave());
    QTEST(c.usuario, "usuario");
    QTEST(c.senha, "senha");
    QTEST(c.senhaLida, "lida");
    qunsetenv("XDG_CONFIG_HOME");
}

// The working folder wins over the program's folder. With a file only in the second, that one is
// chosen; once the first has its own, the choice moves there although the other still exists.
void tst_configuracao::dataIniDaPastaDeTrabalhoPrimeiro()
{
    QTemporaryDir trabalho;
    QTemporaryDir programa;
    BancoTeste::escreve(programa.filePath("DATA.INI"), "Password=b\n");
    QCOMPARE(SenhaBanco::arquivoDataIni(trabalho.path(), programa.path()), programa.filePath("DATA.INI"));
    BancoTeste::escreve(trabalho.filePath("DATA.INI"), "Password=a\n");
    QCOMPARE(SenhaBanco::arquivoDataIni(trabalho.path(), programa.path()), trabalho.filePath("DATA.INI"));
}

QTEST_MAIN(tst_configuracao)
#include "tst_configuracao.moc"
