#pragma once
// Message boxes either run as a modal box for the user or, while a responder is installed,
// are answered by it without anything being shown. Tests install one, and so can a run of
// the whole application that has no person at the screen.

#include <cstdint>

class QWidget;

namespace vq {

class CMessageBoxResponder
{
public:
    // The parts of a box type: buttons in the low four bits, the icon in the next four.
    static constexpr uint32_t kButtonsMask = 0x0F;
    static constexpr uint32_t kIconMask = 0xF0;

    // Button sets.
    static constexpr uint32_t kOk = 0;
    static constexpr uint32_t kOkCancel = 1;
    static constexpr uint32_t kAbortRetryIgnore = 2;
    static constexpr uint32_t kYesNoCancel = 3;
    static constexpr uint32_t kYesNo = 4;
    static constexpr uint32_t kRetryCancel = 5;

    // Icons.
    static constexpr uint32_t kIconStop = 0x10;
    static constexpr uint32_t kIconQuestion = 0x20;
    static constexpr uint32_t kIconExclamation = 0x30;
    static constexpr uint32_t kIconInformation = 0x40;

    // Answers: the button pressed, or kNoAnswer when the box was closed some other way.
    static constexpr int kNoAnswer = 0;
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdAbort = 3;
    static constexpr int kIdRetry = 4;
    static constexpr int kIdIgnore = 5;
    static constexpr int kIdYes = 6;
    static constexpr int kIdNo = 7;

    CMessageBoxResponder() = default;
    CMessageBoxResponder(const CMessageBoxResponder&) = delete;
    CMessageBoxResponder& operator=(const CMessageBoxResponder&) = delete;
    virtual ~CMessageBoxResponder();

    // The answer a user would have given to the box; texts are UTF-8, the caption may be null.
    virtual int Respond(const char* lpszText, const char* lpszCaption, uint32_t nType) = 0;

    // Installs a responder (null shows real boxes again) and returns the one it replaces.
    // The caller keeps ownership.
    static CMessageBoxResponder* SetCurrent(CMessageBoxResponder* pResponder);
    static CMessageBoxResponder* GetCurrent();

    // The current responder's answer, or else a modal box over pParent with the caption as
    // its title and the icon and buttons of nType, and the button pressed.
    static int Show(QWidget* pParent, const char* lpszText, const char* lpszCaption, uint32_t nType);

    // The type with the exclamation icon added when it names no icon and its buttons are a
    // plain choice (OK; OK and Cancel; Yes, No and Cancel; Yes and No), so that such boxes
    // do not look empty.
    static uint32_t WithDefaultIcon(uint32_t nType);
};

} // namespace vq
