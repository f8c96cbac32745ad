#pragma once
// Records every dialog the program asks for and answers it without showing anything.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Dialogs.h"

class DialogRecorder {
public:
    DialogRecorder();   // installs itself as the dialog handler
    ~DialogRecorder();  // restores the real dialogs

    // Answers to give, in order; when none are queued a dialog is answered IDOK (or IDCANCEL for
    // the print dialogs).
    void QueueAnswer(int answer, std::string inputText = {}, int chosenIndex = -1);

    const std::vector<DialogRequest>& Requests() const { return m_requests; }
    // What the dialogs from the first'th on said, in order.
    std::vector<std::string> Texts(std::size_t first = 0) const;
    void Clear() { m_requests.clear(); }

private:
    struct Answer {
        int result;
        std::string inputText;
        int chosenIndex;
    };
    std::vector<DialogRequest> m_requests;
    std::deque<Answer> m_answers;
};
