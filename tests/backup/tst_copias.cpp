/*
 * Tests the copying side of the backup on real files in temporary folders. Most tests call
 * copiaPasta, which copies a folder tree, or copiaBackup, which copies a single backup file, and
 * then inspect what arrived. The last one drives the same work through the window: it writes a
 * Config.ini, presses the backup button and compares the log line by line with the folders that
 * exist on disk.
 */
#include "ArquivoIni.h"
#include "ArquivosBackup.h"
#include "BancoTeste.h"
#include "UFrmBackup.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class tst_copias : public QObject
{
    Q_OBJECT
private slots:
    void pastaChegaComoSubpasta();
    void linkParaForaNaoESeguido();
    void destinoDentroDaOrigem();
    void backupSoParaODonoENuncaSobrescreve();
    void linhasDoLog();
};

// Copying "xml" into "copias" must produce "copias/xml", keeping the source folder's name instead
// of pouring its contents into the target. Nested folders and hidden files come along.
void tst_copias::pastaChegaComoSubpasta()
{
    QTemporaryDir raiz;
    QDir(raiz.path()).mkpath("xml/2026/03");
    QDir(raiz.path()).mkpath("copias/xml");
    BancoTeste::escreve(raiz.filePath("xml/nota1.xml"), "<nfe>1</nfe>");
    BancoTeste::escreve(raiz.filePath("xml/.oculto"), "o");
    BancoTeste::escreve(raiz.filePath("xml/2026/03/nota2.xml"), "<nfe>2</nfe>");
    // An older copy is already in place, so the comparison below also shows that a folder copy
    // overwrites, unlike copiaBackup.
    BancoTeste::escreve(raiz.filePath("copias/xml/nota1.xml"), "velha");
    copiaPasta(raiz.filePath("xml"), raiz.filePath("copias"));
    QCOMPARE(BancoTeste::conteudo(raiz.filePath("copias/xml/nota1.xml")), QByteArray("<nfe>1</nfe>"));
    QCOMPARE(BancoTeste::conteudo(raiz.filePath("copias/xml/.oculto")), QByteArray("o"));
    QCOMPARE(BancoTeste::conteudo(raiz.filePath("copias/xml/2026/03/nota2.xml")), QByteArray("<nfe>2</nfe>"));
}

// Sets up four links: a file and a folder outside the source, a file inside it, and the source
// folder itself. Only the link to the inside file may show up in the copy.
void tst_copias::linkParaForaNaoESeguido()
{
    QTemporaryDir raiz;
    QDir(raiz.path()).mkpath("xml/sub");
    QDir(raiz.path()).mkpath("segredos");
    QDir(raiz.path()).mkpath("copias");
    BancoTeste::escreve(raiz.filePath("segredos/senhas.txt"), "não copiar");
    BancoTeste::escreve(raiz.filePath("xml/sub/nota.xml"), "<nfe/>");
    QVERIFY(QFile::link(raiz.filePath("segredos/senhas.txt"), raiz.filePath("xml/arquivo-de-fora")));
    QVERIFY(QFile::link(raiz.filePath("segredos"), raiz.filePath("xml/pasta-de-fora")));
    QVERIFY(QFile::link(raiz.filePath("xml/sub/nota.xml"), raiz.filePath("xml/atalho.xml")));
    // This link points back to the folder being copied. Following it would lead to the same link
    // again one level deeper, without end.
    QVERIFY(QFile::link(raiz.filePath("xml"), raiz.filePath("xml/sub/volta")));
    copiaPasta(raiz.filePath("xml"), raiz.filePath("copias"));
    QVERIFY(!QFileInfo::exists(raiz.filePath("copias/xml/arquivo-de-fora")));
    QVERIFY(!QFileInfo::exists(raiz.filePath("copias/xml/pasta-de-fora")));
    QVERIFY(!QFileInfo::exists(raiz.filePath("copias/xml/sub/volta")));
    // A link whose target lies within the source must read as that target's content at the
    // destination.
    QCOMPARE(BancoTeste::conteudo(raiz.filePath("copias/xml/atalho.xml")), QByteArray("<nfe/>"));
    QCOMPARE(BancoTeste::conteudo(raiz.filePath("copias/xml/sub/nota.xml")), QByteArray("<nfe/>"));
}

// Copying "dados" into "dados/copias" would create new folders inside the very tree being read. It
// must be refused with ErroCopia, and before the first folder is made, which the second check
// confirms.
void tst_copias::destinoDentroDaOrigem()
{
    QTemporaryDir raiz;
    QDir(raiz.path()).mkpath("dados/copias");
    BancoTeste::escreve(raiz.filePath("dados/a.txt"), "a");
    QVERIFY_THROWS_EXCEPTION(ErroCopia, copiaPasta(raiz.filePath("dados"), raiz.filePath("dados/copias")));
    QVERIFY(!QFileInfo::exists(raiz.filePath("dados/copias/dados")));
}

// A copied backup is readable by its owner alone, and a file already at the destination is left as
// it is and reported through the result. A missing target folder is an error and throws instead.
void tst_copias::backupSoParaODonoENuncaSobrescreve()
{
    QTemporaryDir raiz;
    BancoTeste::escreve(raiz.filePath("novo.fbk"), "backup de hoje");
    // The source is deliberately readable by others, so the narrow permissions checked on the copy
    // cannot have been taken over from it.
    QFile::setPermissions(raiz.filePath("novo.fbk"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    QCOMPARE(copiaBackup(raiz.filePath("novo.fbk"), raiz.filePath("copia.fbk")), ResultadoCopia::Copiado);
    QCOMPARE(BancoTeste::conteudo(raiz.filePath("copia.fbk")), QByteArray("backup de hoje"));
    // On Unix, Qt reports the owner's rights a second time as those of the current user when that
    // user owns the file, hence four flags for plain read and write.
    QCOMPARE(QFile::permissions(raiz.filePath("copia.fbk")),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    BancoTeste::escreve(raiz.filePath("outro.fbk"), "outro");
    QCOMPARE(copiaBackup(raiz.filePath("outro.fbk"), raiz.filePath("copia.fbk")), ResultadoCopia::JaExistia);
    QCOMPARE(BancoTeste::conteudo(raiz.filePath("copia.fbk")), QByteArray("backup de hoje"));
    QVERIFY_THROWS_EXCEPTION(ErroCopia, copiaBackup(raiz.filePath("outro.fbk"), raiz.filePath("nada/copia.fbk")));
}

// Mixes folders that exist with some that do not and checks that one failing copy does not stop
// the ones after it.
void tst_copias::linhasDoLog()
{
    QTemporaryDir raiz;
    for (const char* pasta : {"programa", "entrada", "comum1", "comum3", "copias-entrada", "copias-comum", "saida"})
        QDir(raiz.path()).mkpath(pasta);
    BancoTeste::escreve(raiz.filePath("entrada/nfe.xml"), "<nfe/>");
    BancoTeste::escreve(raiz.filePath("comum3/planilha.txt"), "p");
    const QString ini = QDir(raiz.filePath("programa")).filePath("Config.ini");
    // The automatic box ticked with no database: the folder copies run without a line of their own.
    ArquivoIni::grava(ini, "BACKUP_BANCO", "automatico", "S");
    ArquivoIni::grava(ini, "BACKUP_XML_SAIDA", "caminho", raiz.filePath("saida"));
    // The source exists here but the destination does not, and the log must call that a path not
    // found as well. For Local 2 it is the source that is missing.
    ArquivoIni::grava(ini, "BACKUP_XML_SAIDA", "salvar", raiz.filePath("nao-existe"));
    ArquivoIni::grava(ini, "BACKUP_XML_ENTRADA", "caminho", raiz.filePath("entrada"));
    ArquivoIni::grava(ini, "BACKUP_XML_ENTRADA", "salvar", raiz.filePath("copias-entrada"));
    ArquivoIni::grava(ini, "ARQUIVO_COMUM", "caminho1", raiz.filePath("comum1"));
    ArquivoIni::grava(ini, "ARQUIVO_COMUM", "caminho2", raiz.filePath("sumiu"));
    ArquivoIni::grava(ini, "ARQUIVO_COMUM", "caminho3", raiz.filePath("comum3"));
    ArquivoIni::grava(ini, "ARQUIVO_COMUM", "salvar", raiz.filePath("copias-comum"));

    BancoTeste::Mensagens mensagens;
    TFrmBackup janela(raiz.filePath("programa"));
    janela.show();
    QTest::mouseClick(janela.findChild<QPushButton*>("btnBackup"), Qt::LeftButton);
    // Each failure is preceded by an empty line and starts with "Backup", while successes follow
    // on directly. Local 4 has no path configured and leaves no line at all.
    QCOMPARE(janela.findChild<QPlainTextEdit*>("mmAvisos")->toPlainText().split('\n'),
             QStringList({"", "Backup XML Saída : Caminho não encontrado.",
                          "XML Entrada : Backup realizado com sucesso.", "Local 1 : Backup realizado com sucesso.", "",
                          "Backup Local 2 : Caminho não encontrado.", "Local 3 : Backup realizado com sucesso."}));
    QVERIFY(QFileInfo::exists(raiz.filePath("copias-entrada/entrada/nfe.xml")));
    QVERIFY(QFileInfo::exists(raiz.filePath("copias-comum/comum3/planilha.txt")));
    // The source comum1 is empty, so its copy is just a folder, yet it still counts as a success.
    QVERIFY(QFileInfo(raiz.filePath("copias-comum/comum1")).isDir());
    QVERIFY(mensagens.vistas.isEmpty());
}

QTEST_MAIN(tst_copias)
#include "tst_copias.moc"
