#include "CausaFalha.h"

#include <QtTest>
#include <cerrno>
#include <ibase.h>
#include <iberror.h>
#include <vector>

Q_DECLARE_METATYPE(CausaFalha)

namespace {

ISC_STATUS texto(const char* s)
{
    return reinterpret_cast<ISC_STATUS>(s);
}

} // namespace

// Failures this machine cannot be made to show in a test (a full disk, a folder the engine may not write while
// the tests run as root): the status vectors are as the engine gives them.
class tst_causafalha : public QObject
{
    Q_OBJECT
private slots:
    void causaPelosCodigos_data();
    void causaPelosCodigos();
};

void tst_causafalha::causaPelosCodigos_data()
{
    const ISC_STATUS saindo = 336330835; // "Exiting before completion due to errors"
    QTest::addColumn<std::vector<ISC_STATUS>>("status");
    QTest::addColumn<CausaFalha>("causa");
    QTest::newRow("backup num disco cheio")
        << std::vector<ISC_STATUS>{isc_arg_gds, isc_gbak_disk_space_ex, isc_arg_gds, saindo, isc_arg_end}
        << CausaFalha::DiscoCheio;
    QTest::newRow("restauração num disco cheio")
        << std::vector<ISC_STATUS>{isc_arg_gds,    isc_io_error,      isc_arg_string,
                                   texto("write"), isc_arg_string,    texto("/d/b.fdb"),
                                   isc_arg_gds,    isc_io_write_err,  isc_arg_unix,
                                   ENOSPC,         isc_arg_gds,       isc_gbak_db_create_failed,
                                   isc_arg_string, texto("/d/b.fdb"), isc_arg_gds,
                                   saindo,         isc_arg_end}
        << CausaFalha::DiscoCheio;
    QTest::newRow("restauração numa pasta sem permissão")
        << std::vector<ISC_STATUS>{isc_arg_gds,    isc_io_error,
                                   isc_arg_string, texto("open O_CREAT"),
                                   isc_arg_string, texto("/d/b.fdb"),
                                   isc_arg_gds,    isc_io_create_err,
                                   isc_arg_unix,   EACCES,
                                   isc_arg_gds,    isc_gbak_db_create_failed,
                                   isc_arg_string, texto("/d/b.fdb"),
                                   isc_arg_gds,    saindo,
                                   isc_arg_end}
        << CausaFalha::PastaSemGravacao;
    // Not a folder the backup may not write: the database itself is what the engine cannot open.
    QTest::newRow("banco que o motor não pode abrir")
        << std::vector<ISC_STATUS>{isc_arg_gds,       isc_io_error, isc_arg_string,  texto("open"), isc_arg_string,
                                   texto("/d/b.fdb"), isc_arg_gds,  isc_io_open_err, isc_arg_unix,  EACCES,
                                   isc_arg_end}
        << CausaFalha::Outra;
}

void tst_causafalha::causaPelosCodigos()
{
    QFETCH(std::vector<ISC_STATUS>, status);
    QFETCH(CausaFalha, causa);
    QCOMPARE(causaDaFalha(ErroFirebird::doStatus(status.data())), causa);
}

QTEST_MAIN(tst_causafalha)
#include "tst_causafalha.moc"
