/*
 * Exercises DB_Dll's look-ups of tables and columns, the ALTER TABLE it sends for a missing
 * column, and its searches for the largest and smallest value of a column. The tests work on the
 * global database object through db(), after the fixture has opened the main connection. Where the
 * text sent matters, the connection's statement log is switched on and read back. The second
 * fixture builds on the first, empties the article table and adds a table with a date column, so
 * that results depend on the rows a test inserts.
 */
#include "db_fixture.h"

#include "platform/ui/prompter.h"

namespace {

class Schema : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
    }

    // Hands out the global object by reference, so a provider name or log setting changed through
    // one call still holds for the next.
    DB_Dll& db() { return ModGlobal::gDB(); }
};

TEST_F(Schema, TablesAndViewsAreFoundByTheirBareName)
{
    // Names are trimmed and compared without regard to case, and a view counts as a table. A
    // schema prefix is not understood: dbo.TA_CAJAS is reported as missing although TA_CAJAS
    // exists.
    EXPECT_TRUE(db().ExisteTablaDB(QStringLiteral("TA_CAJAS")));
    EXPECT_TRUE(db().ExisteTablaDB(QStringLiteral(" ta_cajas  ")));
    EXPECT_TRUE(db().ExisteTablaDB(QStringLiteral("V_TA_CAJAS")));
    EXPECT_FALSE(db().ExisteTablaDB(QStringLiteral("dbo.TA_CAJAS")));
    EXPECT_FALSE(db().ExisteTablaDB(QStringLiteral("TA_NO_EXISTE")));
}

TEST_F(Schema, ColumnsAreFoundByName)
{
    EXPECT_TRUE(db().ExisteCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral(" descripcion ")));
    EXPECT_FALSE(db().ExisteCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral("NOTA")));
    // A missing table gives false, the same answer as a missing column, and no error.
    EXPECT_FALSE(db().ExisteCampoDB(QStringLiteral("TA_NO_EXISTE"), QStringLiteral("DESCRIPCION")));
}

TEST_F(Schema, AddedColumnIsReportedAndTakesItsDefault)
{
    db().gCnn->statementLog().setEnabled(true);
    // The default is passed as SQL text with its own quotes and goes into the parentheses
    // unchanged. The false before it asks for a Not Null column. The constraint's name is made
    // from table and column, here DF_TA_CAJAS_NOTA.
    EXPECT_TRUE(db().VerCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral("NOTA"), true, QStringLiteral("varchar(20)"),
                                false, QStringLiteral("'S/N'")));

    EXPECT_EQ(
        db().gCnn->statementLog().texts().back(),
        QStringLiteral(
            "ALTER TABLE dbo.TA_CAJAS ADD NOTA varchar(20) Not Null  CONSTRAINT DF_TA_CAJAS_NOTA DEFAULT ('S/N')"));
    EXPECT_TRUE(db().ExisteCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral("NOTA")));
    // A Not Null column added with a default fills the rows that are already there, so a row older
    // than the column reads S/N.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOTA FROM TA_CAJAS WHERE IDCAJAS = '   1'")).toText(),
              QStringLiteral("S/N"));

    // The log is emptied so that the earlier ALTER TABLE can't be counted. The call still returns
    // true for a column that is already there.
    db().gCnn->statementLog().clear();
    EXPECT_TRUE(
        db().VerCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral("NOTA"), true, QStringLiteral("varchar(20)")));
    EXPECT_TRUE(db().gCnn->statementLog().texts().empty()) << "an existing column is not added again";
}

TEST_F(Schema, NullableColumnWithoutDefault)
{
    db().gCnn->statementLog().setEnabled(true);
    // The last argument allows nulls. Without a default the statement has no CONSTRAINT part and
    // ends in "Null " with its trailing space.
    db().AddField(QStringLiteral("TA_CAJAS"), QStringLiteral("OBS"), QStringLiteral("varchar(10)"), true);
    EXPECT_EQ(db().gCnn->statementLog().texts().back(),
              QStringLiteral("ALTER TABLE dbo.TA_CAJAS ADD OBS varchar(10) Null "));
    EXPECT_TRUE(db().ExisteCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral("OBS")));
}

TEST_F(Schema, NothingIsAddedToAMissingTableOrWhenNotAsked)
{
    db().gCnn->statementLog().setEnabled(true);
    // True comes back even when nothing is added, first because the table is missing and then
    // because the third argument is false. The result therefore doesn't prove that the column
    // exists; ExisteCampoDB has to be asked.
    EXPECT_TRUE(db().VerCampoDB(QStringLiteral("TA_NO_EXISTE"), QStringLiteral("NOTA"), true, QStringLiteral("int")));
    EXPECT_TRUE(db().VerCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral("NOTA"), false, QStringLiteral("int")));
    EXPECT_TRUE(db().gCnn->statementLog().texts().empty());
    EXPECT_FALSE(db().ExisteCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral("NOTA")));
}

TEST_F(Schema, OracleColumnsAlwaysExist)
{
    // Changing the provider's name is enough to get true for a missing column, which leaves
    // VerCampoDB nothing to add. The connection itself stays the same, so going back to SQLOLEDB
    // shows that NOTA was not created.
    db().gProveedor = QStringLiteral("OraOLEDB.Oracle.1");
    EXPECT_TRUE(db().ExisteCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral("NOTA")));
    EXPECT_TRUE(db().VerCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral("NOTA"), true, QStringLiteral("int")));
    db().gProveedor = QStringLiteral("SQLOLEDB");
    EXPECT_FALSE(db().ExisteCampoDB(QStringLiteral("TA_CAJAS"), QStringLiteral("NOTA")));
}

TEST_F(Schema, SchemaErrorsGoToTheErrorReportOfTheMainObject)
{
    db().gCnn->faultInjector().failNext(1, 4060, QStringLiteral("Cannot open the schema."));
    // The box must be expected beforehand, because it opens while ExisteTablaDB is running. One
    // failure is injected, so after the answer Retry the second attempt succeeds and the table is
    // found.
    prompter
        .expectMsgBox(QStringLiteral("FaultInjector - VerificaCampos Aviso al operador!!! - 5 "),
                      QStringLiteral("Cannot open the schema."))
        .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
        .answer(ui::vbRetry);
    EXPECT_TRUE(db().ExisteTablaDB(QStringLiteral("TA_CAJAS")));
}

class Aggregates : public Schema {
protected:
    void SetUp() override
    {
        Schema::SetUp();
        execute(QStringLiteral("DELETE FROM MA_ARTICULOS"));
        execute(QStringLiteral("CREATE TABLE FERIADOS (FECHA datetime NOT NULL, MOTIVO varchar(30))"));
    }

    // Rows of IDARTICULO, DESCRIPCION and PRECIO, read back through the view V_MA_ARTICULOS.
    void articles(std::initializer_list<const char16_t*> rows)
    {
        // A row is a ready VALUES list pasted into the statement, so its quotes and padding are
        // the caller's concern. Codes are right-aligned in four characters, which makes '   8'
        // sort before '  12' as text.
        for (const char16_t* row : rows)
            execute(QStringLiteral("INSERT INTO MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO) VALUES (")
                    + QString::fromUtf16(row) + u')');
    }
};

TEST_F(Aggregates, EmptyResultsGiveZeroOrEmptyText)
{
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO")), core::Variant(0.0));
    EXPECT_EQ(db().BuscaMinimo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO")), core::Variant(0.0));
    EXPECT_EQ(db().BuscaUltimoCodigo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO")),
              core::Variant(0.0));
    // The type code 7 marks a date column, and for that an empty table gives empty text instead of
    // 0.
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("FERIADOS"), QStringLiteral("FECHA"), 7), core::Variant(QString()));
}

TEST_F(Aggregates, LargestAndSmallestWithConditions)
{
    articles({u"'   1', '10', 100", u"'   8', '7', 50", u"'  12', '3', 75.5"});
    QString condition = QStringLiteral(" DESCRIPCION <> '3' ");
    // DESCRIPCION is text, so among '10' and '7' the larger one is '7', which comes back as the
    // number 7. The condition is passed by pointer and may be extended by the call; here it must
    // come back unchanged, spaces included.
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DESCRIPCION"), {}, &condition),
              core::Variant(7.0));
    EXPECT_EQ(condition, QStringLiteral(" DESCRIPCION <> '3' "));
    EXPECT_EQ(db().BuscaMinimo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("PRECIO"), {},
                               QStringLiteral("DESCRIPCION <> '7'")),
              core::Variant(75.5));
    // The condition drops '  12', and the padded '   8' is returned as the number 8.
    EXPECT_EQ(db().BuscaUltimoCodigo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO"), 8,
                                     QStringLiteral("DESCRIPCION <> '3'")),
              core::Variant(8.0));

    execute(QStringLiteral("INSERT INTO FERIADOS (FECHA, MOTIVO) VALUES ('25/05/2024', 'REVOLUCION')"));
    execute(QStringLiteral("INSERT INTO FERIADOS (FECHA, MOTIVO) VALUES ('09/07/2024', 'INDEPENDENCIA')"));
    // Dates are compared as dates: as text '25/05/2024' would be the larger, but 9 July is the
    // later day.
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("FERIADOS"), QStringLiteral("FECHA"), 7).toText(),
              QStringLiteral("09/07/2024"));
}

TEST_F(Aggregates, ArticleCodesBeginningWithZeroAreLeftOut)
{
    // A space sorts before a digit, so '0999' is the largest code as text. Because it begins with
    // zero, the search is narrowed to codes that don't, and '   8' wins. The added condition is
    // written into the caller's string, joined with "and" when one was given.
    articles({u"'   1', NULL, 1", u"'   8', NULL, 1", u"'0999', NULL, 1"});
    QString condition;
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("v_ma_articulos"), QStringLiteral("IDARTICULO"), {}, &condition),
              core::Variant(8.0));
    EXPECT_EQ(condition, QStringLiteral(" substring(ltrim(idarticulo),1,1)<>'0'"));

    QString given = QStringLiteral("PRECIO > 0");
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("IDARTICULO"), {}, &given),
              core::Variant(8.0));
    EXPECT_EQ(given, QStringLiteral("PRECIO > 0 and substring(ltrim(idarticulo),1,1)<>'0'"));
}

TEST_F(Aggregates, ArticleMaximumThatStillBeginsWithZeroStands)
{
    // The zero test looks at the maximum found, here '07', but the added condition filters on
    // idarticulo. That drops the row '0999' and leaves '05', which also begins with zero and is
    // accepted as 5 without a further search.
    articles({u"'   1', '05', 1", u"'0999', '07', 1"});
    QString condition;
    EXPECT_EQ(db().BuscaMaximo(QStringLiteral("V_MA_ARTICULOS"), QStringLiteral("DESCRIPCION"), {}, &condition),
              core::Variant(5.0));
    EXPECT_EQ(condition, QStringLiteral(" substring(ltrim(idarticulo),1,1)<>'0'"));
}

TEST_F(Aggregates, FailuresReachTheCaller)
{
    // Unlike the table look-up, these searches throw to the caller and open no message box.
    EXPECT_THROW(db().BuscaMaximo(QStringLiteral("TA_NO_EXISTE"), QStringLiteral("X")), core::VbError);
    EXPECT_THROW(db().BuscaMinimo(QStringLiteral("TA_NO_EXISTE"), QStringLiteral("X")), core::VbError);
    EXPECT_TRUE(prompter.prompts().empty());
}

} // namespace
