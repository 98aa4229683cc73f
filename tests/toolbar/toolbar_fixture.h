#pragma once

#include "support/fake_environment.h"
#include "support/file_bytes.h"

#include "platform/sys/folders.h"
#include "platform/sys/screen_metrics.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace toolbar::testing {

inline QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

inline void writePng(const QString& path, QSize size = {8, 8}, QColor colour = Qt::red)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
}

// A program folder of its own (for osmirel.ini and icons), a known user, computer and no database
// variables, and 15 twips per pixel.
class ToolbarFixture : public ::testing::Test {
protected:
    QTemporaryDir programDir;
    FakeEnvironment environment{QStringLiteral("caja01"), QStringLiteral("operador")};
    sys::ScopedTwipsPerPixel twips{15, 15};
    std::unique_ptr<sys::ScopedFolders> folders =
        std::make_unique<sys::ScopedFolders>(sys::FolderOverrides{programDir.path(), programDir.path(), {}});

    QString programFile(const QString& name) const { return QDir(programDir.path()).filePath(name); }

    // Writes the settings file beside the program (lines joined with CR LF).
    void writeSettings(const QString& text, const QString& name = QStringLiteral("Osmirel.INI")) const
    {
        QString crlf = text;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        writeBytes(programFile(name), crlf.toLatin1());
    }
};

} // namespace toolbar::testing
