#include "app/ExtraWordRows.h"

#include <cctype>

#include "app/Theme.h"
#include "app/UiKit.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "shell/ExtraWordsPopup.h"

namespace Quill {

void ExtraWordRows::OnUpdate(float) {
  for (auto* row : gameObject()->children()) {
    if (row->IsDestroyed() || row->GetComponent<Platform::Image>()) continue;
    auto* entry = row->GetComponent<ExtraWord>();
    std::string word = entry ? entry->word : "";
    // The row's own name carries the word as found when the entry has not stored it yet.
    if (word.empty() && row->name().rfind("ExtraWord ", 0) == 0) word = row->name().substr(10);
    for (auto& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
    Ui::AddShape(row, Platform::ShapeKind::RoundedRect, Theme::kPaperDim, 42)->raycastTarget = false;
    Ui::LabelStyle style;
    style.size = 40;
    style.bold = true;
    style.color = Theme::kInk;
    style.bestFit = true;
    Ui::Label(row, "Word", word, style, 16, 6);
  }
}

}  // namespace Quill
