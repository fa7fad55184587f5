// Resource identifiers of PlainToday.dll (plain_item.rc). The options
// dialog is the Today items' dialog 500.
#ifndef LV_TODAY_PLAIN_ITEM_RESOURCE_H
#define LV_TODAY_PLAIN_ITEM_RESOURCE_H

#define IDD_PLAIN_OPTIONS 500
#define IDC_PLAIN_OWNER 501

#endif  // LV_TODAY_PLAIN_ITEM_RESOURCE_H
