#include "game/StoreScene.h"

#include "platform/Node.h"
#include "ui/UIManager.h"

namespace kelvo {

void OpenStoreAtStart::Update() {
    if (opened_) return;
    UIManager* ui = UIManager::instance;
    Node* menu = ui ? ui->mainPanel.Get() : nullptr;
    if (!menu || !menu->ActiveInHierarchy()) return;
    opened_ = true;
    if (store == Store::Bows)
        ui->PressedBowStoreBtnMainPanel();
    else
        ui->PressedOutFitBtnMainPanel();
}

}  // namespace kelvo
