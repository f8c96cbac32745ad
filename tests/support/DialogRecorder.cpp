/*
 * Installs a dialog handler that records each request, then answers it from a queue filled
 * beforehand, or with a default once the queue is empty.
 */
#include "tests/support/DialogRecorder.h"

DialogRecorder::DialogRecorder()
{
    SetDialogHandler([this](DialogRequest& request) {
        // Copied before the answer is filled in, so Requests() shows what was asked, not what was
        // replied.
        m_requests.push_back(request);
        if (m_answers.empty())
            return (request.kind == DialogKind::Print || request.kind == DialogKind::PrintSetup)
                       ? IDCANCEL
                       : IDOK;
        Answer answer = m_answers.front();
        m_answers.pop_front();
        request.inputText = answer.inputText;
        request.chosenIndex = answer.chosenIndex;
        return answer.result;
    });
}

// The handler captures this, so it must not outlive the recorder.
DialogRecorder::~DialogRecorder() { SetDialogHandler({}); }

std::vector<std::string> DialogRecorder::Texts(std::size_t first) const
{
    std::vector<std::string> texts;
    for (std::size_t i = first; i < m_requests.size(); ++i)
        texts.push_back(m_requests[i].text);
    return texts;
}

void DialogRecorder::QueueAnswer(int answer, std::string inputText, int chosenIndex)
{
    m_answers.push_back({answer, std::move(inputText), chosenIndex});
}
