#pragma once
// While it lives, the version-3 fake of FakeAudioComponents.h hands out an editor: a framed label
// "fakeEditor" with its name and a volume bar.

#include "Support/FakeAudioComponents.h"

#include <QtWidgets/QLabel>

namespace vq::test {

class ScopedFakeEditor
{
public:
    ScopedFakeEditor()
    {
        FakeInstrument::FakeEditorMaker() = [] {
            auto* pEditor =
                new QLabel(QStringLiteral("Fake: V3 Instrument\n\nVolume  \u25AE\u25AE\u25AE\u25AE\u25AF\u25AF"));
            pEditor->setObjectName(QStringLiteral("fakeEditor"));
            pEditor->setAlignment(Qt::AlignCenter);
            pEditor->setFrameShape(QFrame::Box);
            return static_cast<QWidget*>(pEditor);
        };
    }
    ~ScopedFakeEditor() { FakeInstrument::FakeEditorMaker() = nullptr; }
    ScopedFakeEditor(const ScopedFakeEditor&) = delete;
    ScopedFakeEditor& operator=(const ScopedFakeEditor&) = delete;
};

} // namespace vq::test
