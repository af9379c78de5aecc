/*
 * Init and Close only switch IsActive; leaving the UIManager registry happens on destruction.
 */
#include "core/ui/BaseView.h"

#include "core/ui/UIManager.h"

void BaseView::Init(const WindowArgs& /*args*/) {
    IsActive = true;
}

void BaseView::Close() {
    IsActive = false;
}

void BaseView::OnDestroy() {
    UIManager::RemoveView(this);
}
