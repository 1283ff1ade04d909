#pragma once
// A message box with a check box for "do not show this again": its texts come from string ids
// or are given, its buttons are either named by string ids or a standard set, and after it ran
// the box tells whether the check box was ticked. While a responder is installed the box is
// answered by it and nothing is shown; tests install one.

#include <cstdint>
#include <string>
#include <vector>

namespace vq {

class CWnd;

class CCheckedMessageBox
{
public:
    // The caption id that stands for the application's name.
    static constexpr unsigned int kIdsApplicationName = 0xE000;
    // Answers of the boxes with named buttons: first, second and third button.
    static constexpr int kIdFirstButton = 6;
    static constexpr int kIdSecondButton = 7;
    static constexpr int kIdThirdButton = 2;
    // Labels of the standard buttons: Abort, Retry, Ignore, Yes, No, Cancel, OK.
    static constexpr unsigned int kIdsAbort = 24598;
    static constexpr unsigned int kIdsRetry = 24599;
    static constexpr unsigned int kIdsIgnore = 24600;
    static constexpr unsigned int kIdsYes = 24601;
    static constexpr unsigned int kIdsNo = 24602;
    static constexpr unsigned int kIdsCancel = 24603;
    static constexpr unsigned int kIdsOk = 24604;

    // What a box asks, as the user would see it.
    struct Box
    {
        std::string caption;
        std::string text;
        std::string checkText;
        std::vector<std::string> buttons;
        // The answer of each button, in the order of the buttons.
        std::vector<int> answers;
        uint32_t style = 0;
        bool bChecked = false;
    };

    class Responder
    {
    public:
        Responder() = default;
        Responder(const Responder&) = delete;
        Responder& operator=(const Responder&) = delete;
        virtual ~Responder();
        // The answer a user would give; bChecked comes in as the box starts and goes out as
        // the user leaves the check box.
        virtual int Respond(const Box& box, bool& bChecked) = 0;
    };

    // Installs a responder (null shows real boxes again) and returns the one it replaces; the
    // caller keeps ownership.
    static Responder* SetResponder(Responder* pResponder);
    static Responder* GetResponder();

    explicit CCheckedMessageBox(CWnd* pParent);

    // Texts by string id; two buttons when the third id is 0. Answers 6, 7 or 2 by the button
    // chosen (0 when the box was closed otherwise). The last argument is not used.
    int DoMessageBoxExt(unsigned int nIDCaption, unsigned int nIDText, unsigned int nIDCheck, unsigned int nIDFirst,
                        unsigned int nIDSecond, unsigned int nIDThird, uint32_t nStyle, bool bChecked, int nUnused = 0);
    // Given texts and the standard button set of the style (its low four bits); answers the
    // standard id of the button chosen.
    int DoMessageBox(const char* lpszCaption, const char* lpszText, const char* lpszCheck, uint32_t nStyle,
                     bool bChecked);

    // Whether the check box was ticked when the box ended.
    bool IsChecked() const { return m_bChecked; }

    // The check state the last run left.
    bool m_bChecked = false;

private:
    int Run(const Box& box);

    CWnd* m_pParent;
};

} // namespace vq
