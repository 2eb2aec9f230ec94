/*
 * Tests QtTranslations, which finds the Qt language code for a program language file and loads
 * Qt's own translations, so that standard Qt dialogs shown through MsgBox and FileDialogs match
 * the program's language. init gives each test a fresh TestHome and a start-route hook that does
 * nothing. cleanup removes the hook, clears Qt's translation with an empty name and drops the
 * home. startIn stores the language setting and runs StartProgram, where the language gets
 * applied. questionButtons and fileChooserTexts open the real dialogs and read their texts from a
 * zero-delay timer that fires while the modal dialog runs.
 */
#include "TestSupport.h"

#include "app/StartProgram.h"
#include "controls/skinButton.h"
#include "core/ConfigKeys.h"
#include "core/Paths.h"
#include "forms/WindowHub.h"
#include "platform/QtTranslations.h"
#include "platform/widgets/FileDialogs.h"
#include "platform/widgets/FileListBox.h"
#include "platform/widgets/MsgBox.h"
#include "shell/SelLang.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

// Qt's own dialogs (Yes/No boxes, file choosers) speak the language the
// program runs in.
class QtTranslationsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;

    // Starts the program in a language, as the stored setting says.
    void startIn(const char *code)
    {
        // The setting holds the path of a language file, not a code.
        ConfigKeys::store(ConfigKeys::Language, Paths::langFile(QString::fromLatin1(code)));
        StartProgram();
    }

    // The Yes and No buttons of the program's own question box.
    static QStringList questionButtons()
    {
        QStringList texts;
        // An empty hook makes MsgBox show a real QMessageBox; the tests' usual automatic answering
        // is restored right after.
        MsgBox::setHook({});
        // A zero-delay timer runs inside the box's modal loop, while the box is the active modal
        // widget.
        QTimer::singleShot(0, [&texts] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        const int answer = MsgBox::show(QStringLiteral("?"), MsgBox::YesNoQuestion);
        TestSupport::answerMessageBoxesByDefault();
        // Any answer but No means the timer never reached the box, so empty texts are returned and
        // the comparison fails.
        if (answer != MsgBox::AnswerNo)
            return {};
        return texts;
    }

    // The buttons and the folder label of the program's own file chooser.
    static QStringList fileChooserTexts()
    {
        QStringList texts;
        FileDialogs::setHook({});
        QTimer::singleShot(0, [&texts] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            texts << buttons->button(QDialogButtonBox::Open)->text()
                  << buttons->button(QDialogButtonBox::Cancel)->text()
                  << dialog->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text();
            // Rejecting the dialog lets FileDialogs::open return.
            dialog->reject();
        });
        FileDialogs::Request request;
        request.title = QStringLiteral("Kestrix");
        request.filters = {QStringLiteral("ROMs (*.gb)")};
        FileDialogs::open(request);
        TestSupport::cancelFileDialogsByDefault();
        return texts;
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        // The hook takes the chosen start route and does nothing with it, so StartProgram can run
        // in every test.
        StartRoutes::setHook([](StartRoute) {});
    }

    void cleanup()
    {
        StartRoutes::setHook({});
        // An empty name drops the Qt translation that a test loaded.
        QtTranslations::use(QString());
        m_home.reset();
    }

    // Rows: file name, lines under [FileInfo], expected code. A stated qtcode wins over the name,
    // a stated value that is a path is ignored in favour of the name, and a name without a lang_
    // hint gives no code.
    void codeOfALanguageFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("fileInfo");
        QTest::addColumn<QString>("code");
        QTest::newRow("stated in the file") << "mine.kxl" << QByteArray("qtcode=pt_BR") << "pt_BR";
        QTest::newRow("stated beats the name") << "lang_eng.kxl" << QByteArray("qtcode = es") << "es";
        QTest::newRow("Spanish by name") << "lang_esp.kxl" << QByteArray() << "es";
        // Case is ignored in the name.
        QTest::newRow("Catalan by name") << "LANG_CAT.KXL" << QByteArray() << "ca";
        QTest::newRow("English by name") << "lang_eng.kxl" << QByteArray() << "en";
        // A two-letter suffix is taken as the code itself.
        QTest::newRow("two letters") << "lang_de.kxl" << QByteArray() << "de";
        QTest::newRow("nothing to go by") << "deutsch.kxl" << QByteArray() << "";
        QTest::newRow("a stated path is no code") << "lang_cat.kxl" << QByteArray("qtcode=../../x") << "ca";
    }

    void codeOfALanguageFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, fileInfo);
        QFETCH(QString, code);
        const QString path = m_home->writeFile("data/lang/" + name, "[FileInfo]\r\n" + fileInfo + "\r\n");
        QCOMPARE(QtTranslations::codeFor(path), code);
    }

    void shippedFilesStateTheirCode_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        QTest::newRow("esp") << "esp"
                             << "es";
        QTest::newRow("cat") << "cat"
                             << "ca";
        QTest::newRow("eng") << "eng"
                             << "en";
    }

    void shippedFilesStateTheirCode()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        // Renamed, a shipped file still says which language it is.
        const QString renamed = m_home->path() + "/data/lang/renamed.kxl";
        // The copy's name gives no hint, so only the code stated in the file can produce the
        // answer.
        QVERIFY(QFile::copy(Paths::langFile(file), renamed));
        QCOMPARE(QtTranslations::codeFor(renamed), code);
    }

    void standardDialogsSpeakTheProgramsLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QStringList>("question");
        QTest::addColumn<QStringList>("chooser");
        // Question box Yes and No, then the chooser's Open, Cancel and folder label; & marks the
        // shortcut letter.
        QTest::newRow("Spanish") << QByteArray("esp") << QStringList{"&S\u00ed", "&No"}
                                 << QStringList{"&Abrir", "Cancelar", "Ver en:"};
        QTest::newRow("Catalan") << QByteArray("cat") << QStringList{"&S\u00ed", "&No"}
                                 << QStringList{"&Obre", "Cancel\u00b7la", "Cerca a:"};
        QTest::newRow("English") << QByteArray("eng") << QStringList{"&Yes", "&No"}
                                 << QStringList{"&Open", "Cancel", "Look in:"};
    }

    void standardDialogsSpeakTheProgramsLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QStringList, question);
        QFETCH(QStringList, chooser);
        // Another language first: the one the program runs in replaces it.
        startIn(language == "esp" ? "cat" : "esp");
        startIn(language.constData());
        QCOMPARE(questionButtons(), question);
        QCOMPARE(fileChooserTexts(), chooser);
    }

    // The language manager's load button changes Qt's language with the program's.
    void languageManagerSwitchesQtsLanguage_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("yes");
        QTest::newRow("Spanish to English") << QByteArray("esp") << "lang_eng.kxl"
                                            << "&Yes";
        QTest::newRow("English to Catalan") << QByteArray("eng") << "lang_cat.kxl"
                                            << "&S\u00ed";
    }

    void languageManagerSwitchesQtsLanguage()
    {
        QFETCH(QByteArray, from);
        QFETCH(QString, loaded);
        QFETCH(QString, yes);
        startIn(from.constData());
        WindowHub::open(FormId::LangManager, nullptr);
        SelLang *w = SelLang::existing();
        QVERIFY(w);
        // Selecting the matching row through setListIndex runs the list's click handler, just as a
        // user's choice would.
        for (int i = 0; i < w->File1()->listCount(); ++i)
            if (w->File1()->list(i) == loaded)
                QVERIFY(w->File1()->setListIndex(i));
        // Confirms the wanted file was found and selected.
        QCOMPARE(w->File1()->fileName(), loaded);
        MsgBoxRecorder boxes;
        QTest::mouseClick(w->findChild<skinButton *>(QStringLiteral("SkinButton2")), Qt::LeftButton);
        // One message box is shown on loading, and the manager then closes.
        QCOMPARE(boxes.shown.size(), 1);
        QTRY_VERIFY(!SelLang::existing());
        // A new question box shows Yes in the language that was just loaded.
        QCOMPARE(questionButtons().value(0), yes);
    }
};

KESTRIX_TEST_MAIN(QtTranslationsTest)
#include "tst_qttranslations.moc"
