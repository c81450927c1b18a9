/*
 * Checks password hashing, the choice among several stored passwords, the sealing of the database
 * password and the lines written for the data file. Hash tests accept three kinds of stored value:
 * a current hash, an older hash and a short plain value. Sealing depends on a key file under
 * XDG_CONFIG_HOME, which initTestCase() points at a temporary folder before anything is sealed.
 * The key made there is shared by the later tests, so a test that changes the variable must put it
 * back.
 */
#include "core/DataIni.h"
#include "core/SenhaSelada.h"
#include "core/Senhas.h"

#include <sodium.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {

// Returns the permission bits alone, without the file type, or -1 when stat fails. A missing file
// therefore fails the comparison instead of passing for mode 0.
int modo(const QString& arquivo)
{
    struct stat st {};
    return ::stat(QFile::encodeName(arquivo).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

// Users' password hashes, and the sealed database password in the layout the backup tool reads.
class tst_senhas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hashConfere();
    void custoDoResumo();
    void pedeNovoResumo_data();
    void pedeNovoResumo();
    void primeiraQueConfere_data();
    void primeiraQueConfere();
    void senhaEmClaro_data();
    void senhaEmClaro();
    void selaNoFormatoCombinado();
    void valorSemSeloEhASenha();
    void seloDanificadoOuChaveErrada();
    void linhasDoDataIni_data();
    void linhasDoDataIni();

private:
    // Lives as long as the test object, so the key file outlasts each single test; the folder is
    // removed at the end.
    QTemporaryDir m_config;
};

void tst_senhas::initTestCase()
{
    // sodium_init() returns 1 when the library was already initialised, so only a negative value
    // is a failure.
    QVERIFY(sodium_init() >= 0);
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_senhas::hashConfere()
{
    const QString h = GeraHashSenha(QStringLiteral("ADM123"));
    QVERIFY(h.startsWith(QLatin1String("$argon2id$")));
    QVERIFY(h.size() > 10 && h.size() <= 128); // never mistaken for a plain value; fits USUARIOS.SENHA
    QVERIFY(!SenhaEmClaro(h));
    QVERIFY(ConfereSenha(QStringLiteral("ADM123"), h));
    QVERIFY(!ConfereSenha(QStringLiteral("ADM124"), h));
    // Case counts: the same letters in lower case do not match.
    QVERIFY(!ConfereSenha(QStringLiteral("adm123"), h));
    QVERIFY(GeraHashSenha(QStringLiteral("ADM123")) != h); // salted
}

void tst_senhas::custoDoResumo()
{
    const QString h = GeraHashSenha(QStringLiteral("ADM123"));
    // m is in KiB: 19456 is 19 MiB, with two passes. A change of cost must be made here too, and
    // hashes stored with the old cost will then ask for renewal.
    QVERIFY2(h.startsWith(QLatin1String("$argon2id$v=19$m=19456,t=2,")), qPrintable(h));
    QVERIFY(!SenhaPedeNovoResumo(h));
}

void tst_senhas::pedeNovoResumo_data()
{
    QTest::addColumn<QString>("armazenada");
    QTest::addColumn<bool>("pede");
    char antigo[crypto_pwhash_STRBYTES];
    // The arguments after the password are its length, 6, then the passes and the memory in bytes:
    // 8u << 20 is 8 MiB, below today's 19 MiB.
    QVERIFY(crypto_pwhash_str(antigo, "ADM123", 6, 3, 8u << 20) == 0);
    char argon2i[crypto_pwhash_STRBYTES];
    // Same 19 MiB as today, but with Argon2i, which libsodium accepts only from three passes up.
    // Enough memory is not sufficient: the function has to be the current one too.
    QVERIFY(crypto_pwhash_str_alg(argon2i, "ADM123", 6, 3, 19u << 20, crypto_pwhash_ALG_ARGON2I13) == 0);
    QTest::newRow("em claro") << "ADM123" << true;
    QTest::newRow("custo antigo de 8 MiB") << QString::fromLatin1(antigo) << true;
    QTest::newRow("outra funcao") << QString::fromLatin1(argon2i) << true;
    QTest::newRow("custo de hoje") << GeraHashSenha(QStringLiteral("ADM123")) << false;
}

void tst_senhas::pedeNovoResumo()
{
    QFETCH(QString, armazenada);
    QFETCH(bool, pede);
    QCOMPARE(SenhaPedeNovoResumo(armazenada), pede);
    QVERIFY(ConfereSenha(QStringLiteral("ADM123"), armazenada)); // still accepted until it is replaced
}

void tst_senhas::primeiraQueConfere_data()
{
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("indice");
    // linhas is the number of threads. Eight is more than the seven stored values, so some threads
    // have nothing to check.
    for (int linhas : {1, 2, 3, 8}) {
        const QByteArray n = QByteArray::number(linhas);
        QTest::newRow("primeira na ordem das linhas, " + n) << "CCC" << linhas << 2;
        QTest::newRow("valor em claro no inicio, " + n) << "AAA" << linhas << 0;
        QTest::newRow("ultima, " + n) << "EEE" << linhas << 6;
        QTest::newRow("de ninguem, " + n) << "ZZZ" << linhas << -1;
    }
}

// Checked on several threads, the answer is still the first row whose password it is (older data may hold
// one password twice).
void tst_senhas::primeiraQueConfere()
{
    QFETCH(QString, digitada);
    QFETCH(int, linhas);
    QFETCH(int, indice);
    // Static, so the slow hashes are computed once and reused by the sixteen data rows. "CCC" sits
    // at 2, 3 and 4; the plain copy at 3 is far quicker to check than the hash at 2, yet the
    // answer must be 2. The value at 5 is neither plain nor a hash and must not stop the search
    // before 6.
    static const QVector<QString> armazenadas = {QStringLiteral("AAA"),
                                                 GeraHashSenha(QStringLiteral("BBB")),
                                                 GeraHashSenha(QStringLiteral("CCC")),
                                                 QStringLiteral("CCC"),
                                                 GeraHashSenha(QStringLiteral("CCC")),
                                                 QStringLiteral("lixo que nao e resumo"),
                                                 GeraHashSenha(QStringLiteral("EEE"))};
    QCOMPARE(PrimeiraSenhaQueConfere(digitada, armazenadas, linhas), indice);
    // With nothing stored the answer is -1, whatever the number of threads.
    QCOMPARE(PrimeiraSenhaQueConfere(digitada, {}, linhas), -1);
}

void tst_senhas::senhaEmClaro_data()
{
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("armazenada");
    QTest::addColumn<bool>("confere");
    QTest::newRow("igual") << "SENHA1" << "SENHA1" << true;
    QTest::newRow("diferente") << "SENHA2" << "SENHA1" << false;
    // Together with the next row, shows that the whole length is compared, in both directions.
    QTest::newRow("prefixo da armazenada") << "SENHA" << "SENHA1" << false;
    QTest::newRow("armazenada prefixo da digitada") << "SENHA12" << "SENHA1" << false;
    QTest::newRow("armazenada vazia") << "ABC" << "" << false;
    QTest::newRow("dez caracteres") << "ABCDEFGHIJ" << "ABCDEFGHIJ" << true;
    // Ten characters is the longest value taken as plain. At eleven it is read as a hash, and
    // since it is not a valid one, even the identical text is refused.
    QTest::newRow("nem claro nem resumo") << "ABCDEFGHIJK" << "ABCDEFGHIJK" << false;
}

void tst_senhas::senhaEmClaro()
{
    QFETCH(QString, digitada);
    QFETCH(QString, armazenada);
    QFETCH(bool, confere);
    QCOMPARE(ConfereSenha(digitada, armazenada), confere);
}

void tst_senhas::selaNoFormatoCombinado()
{
    // The accented letter takes two bytes in UTF-8, so a seal made from another encoding would
    // fail the comparison further down.
    const QString selada = SelaSenha(QStringLiteral("plovintrá"));
    QVERIFY(selada.startsWith(QLatin1String("corvane-sealed:1:")));
    QVERIFY(SelaSenha(QStringLiteral("plovintrá")) != selada); // a nonce of its own each time

    // The key file and its folder are the owner's alone.
    const QString chave = m_config.filePath(QStringLiteral("corvane/datakey"));
    QCOMPARE(modo(chave), 0600);
    QCOMPARE(modo(m_config.filePath(QStringLiteral("corvane"))), 0700);

    // Opened here by hand the way the backup tool does: base64 of nonce + secretbox under the raw key file.
    QFile f(chave);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray k = f.readAll();
    QCOMPARE(k.size(), int(crypto_secretbox_KEYBYTES));
    // 17 is the length of the prefix, version and both colons included. Strict decoding gives an
    // empty result on a foreign character, which the size check below then catches.
    const QByteArray caixa = QByteArray::fromBase64(selada.mid(17).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QVERIFY(caixa.size() > int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES));
    // The box is 24 bytes of nonce, 16 of authentication tag and the text: the nine letters here
    // make 10 bytes, so 50 in all, and 50 - 40 gives back the 10.
    QByteArray claro(caixa.size() - int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES), '\0');
    const auto* n = reinterpret_cast<const unsigned char*>(caixa.constData());
    // The call takes tag and ciphertext together, starting right after the nonce, and returns 0
    // only if the tag matches the key.
    QCOMPARE(crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(claro.data()), n + crypto_secretbox_NONCEBYTES,
                                        size_t(caixa.size()) - crypto_secretbox_NONCEBYTES, n,
                                        reinterpret_cast<const unsigned char*>(k.constData())),
             0);
    QCOMPARE(QString::fromUtf8(claro), QStringLiteral("plovintrá"));
    QCOMPARE(AbreSenha(selada), QStringLiteral("plovintrá"));
    // An empty password can be sealed too: the box then holds only nonce and tag, and must not be
    // taken for a damaged one.
    QCOMPARE(AbreSenha(SelaSenha(QString())), QString());
}

void tst_senhas::valorSemSeloEhASenha()
{
    // A value without the prefix is returned as it is, so files with an unsealed password keep
    // working.
    QCOMPARE(AbreSenha(QStringLiteral("masterkey")), QStringLiteral("masterkey"));
    QCOMPARE(AbreSenha(QString()), QString());
}

void tst_senhas::seloDanificadoOuChaveErrada()
{
    const QString selada = SelaSenha(QStringLiteral("segredo"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, AbreSenha(QStringLiteral("corvane-sealed:1:%%%")));
    // Valid base64, but only three bytes, too short to hold a nonce and a tag.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, AbreSenha(QStringLiteral("corvane-sealed:1:QUJD")));

    QTemporaryDir outra;
    qputenv("XDG_CONFIG_HOME", outra.path().toUtf8());
    // Must come before the next SelaSenha, which creates a key in this folder. Opening never falls
    // back to returning the sealed text.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, AbreSenha(selada)); // no key here
    SelaSenha(QStringLiteral("x"));                                  // makes another key
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, AbreSenha(selada)); // the wrong key
    // Put back for the tests that follow, as the other folder disappears with this function. The
    // first key was not touched, so the value opens again.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    QCOMPARE(AbreSenha(selada), QStringLiteral("segredo"));
}

void tst_senhas::linhasDoDataIni_data()
{
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<QString>("linha");
    QTest::newRow("pasta do linux") << "/srv/dados" << "Database=/srv/dados/BDDADOS.FDB";
    // Only the file name is appended, with a slash; the server part stays in front. A Windows path
    // gets a backslash instead, and an empty folder leaves just the slash and the name.
    QTest::newRow("servidor e pasta") << "localhost:/srv/dados" << "Database=localhost:/srv/dados/BDDADOS.FDB";
    QTest::newRow("caminho do windows mantém a barra") << "C:\\Sistema\\Dados" << "Database=C:\\Sistema\\Dados\\BDDADOS.FDB";
    QTest::newRow("resposta vazia") << "" << "Database=/BDDADOS.FDB";
}

void tst_senhas::linhasDoDataIni()
{
    QFETCH(QString, pasta);
    QFETCH(QString, linha);
    DataIni d;
    d.senha = QStringLiteral("abc");
    // Marks senha as the real password, so it is sealed anew on writing. When false, senhaGravada
    // is written instead.
    d.senhaAberta = true;
    const QStringList linhas = LinhasDataIni(pasta, d);
    // Position matters: thirteen lines, the database first and the password at index 6.
    QCOMPARE(linhas.size(), 13);
    QCOMPARE(linhas.first(), linha);
    // Only the prefix can be compared, because each sealing uses a new nonce.
    QVERIFY(linhas.at(6).startsWith(QLatin1String("Password=corvane-sealed:1:")));

    // A sealed value that could not be opened is written back untouched, so the installation keeps it.
    d.senhaAberta = false;
    d.senhaGravada = QStringLiteral("corvane-sealed:1:QUJD");
    QCOMPARE(LinhasDataIni(pasta, d).at(6), QStringLiteral("Password=corvane-sealed:1:QUJD"));
}

QTEST_MAIN(tst_senhas)
#include "tst_senhas.moc"
