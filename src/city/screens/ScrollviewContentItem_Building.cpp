#include "city/screens/ScrollviewContentItem_Building.h"

#include "engine/templates/Fields.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "ui/GlissaTweens.h"

TORV_COMPONENT(ScrollviewContentItem_Building);

void ScrollviewContentItem_Building::Describe(engine::Fields& fields) {
  ScrollviewContentItem<Building>::Describe(fields);
  fields.Add("mBg", mBg).Add("mIcon", mIcon).Add("mName", mName).Add("mNum", mNum);
  fields.Add("m_GlissaScale", m_GlissaScale);
}

void ScrollviewContentItem_Building::OnFrame() {}

void ScrollviewContentItem_Building::Init() {
  ScrollviewContentItem<Building>::Init();
}

void ScrollviewContentItem_Building::UpdateItemUI(Building& item) {
  m_Building = &item;
  ScrollviewContentItem<Building>::UpdateItemUI(item);
}

void ScrollviewContentItem_Building::ClearItemUI() {
  ScrollviewContentItem<Building>::ClearItemUI();
}

void ScrollviewContentItem_Building::OnPointerDown(engine::PointerEventData& data) {
  (void)data;
}

void ScrollviewContentItem_Building::SetSelected(bool selected) {
  (void)selected;
}
