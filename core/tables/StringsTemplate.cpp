/*
 * Holds the game's display texts: interface labels, the couples' lines along the track and the
 * reminders sent after days away. Each text is one row added through a helper that takes the key,
 * the Chinese and the English, and rows are then found by exact key. Keys must be unique, because
 * the registry silently keeps the first row of a repeated key and ignores the later one.
 */
#include "core/tables/StringsTemplate.h"

// Texts are written in simplified Chinese and English; the other languages show English until
// translators fill their columns. "{0}" is replaced by the caller; "|||" separates alternatives.
void StringsTemplate::AddRows(TemplateRegistry<StringsTemplate>& rows) {
    // Only the key and the first two language columns are given; the other ten stay empty strings.
    // Both texts have the same type, so swapping Chinese and English would still compile.
    auto add = [&rows](const char* key, const char* zh, const char* en) { rows.Add({{}, key, zh, en}); };

    // Interface
    add("ui_guide_01", "点击机关，向它扔出包包！", "Tap a gear to throw a bag at it!");
    add("ui_guide_02", "击中机关就能改变它，让它帮你一把。", "Hit a gear to flip it in your favour.");
    add("ui_guide_03", "带着比对手更多的爱到达终点！", "Reach the finish with more love than your rivals!");
    add("ui_loading", "加载中...", "Loading...");
    add("ui_success", "成功！", "SUCCESS!");
    add("ui_next", "下一关", "NEXT");
    add("ui_tapToStart", "点击开始", "TAP TO START");
    add("ui_error_1", "网络连接已断开，请检查网络后重试。",
        "Internet connection lost, please check it out and try again.");
    add("ui_error_2", "广告还没准备好，请几秒后再试。",
        "Ads are not ready yet. Please try again in a few seconds.");
    add("ui_error_3", "视频还没有播放完。", "The video is not finished playing.");
    // The number sits inside the Chinese text but at the end of the English one, so it has to be
    // substituted, not appended: 12 gives "第12关" and "LEVEL 12".
    add("ui_level", "第{0}关", "LEVEL {0}");
    add("setting_main", "设置", "SETTINGS");
    add("setting_debug", "调试", "DEBUG");
    add("setting_speed", "速度", "Speed");
    add("setting_selectLevel", "选择关卡", "Select level");

    // What the couples say along the track
    add("100100", "昨晚我喝太多了……", "I drunk too much last night...");
    // Lines of one exchange share their first four digits and count up in the last two, as 101200
    // to 101203 do. The keys contain no ":", so Lis cannot gather an exchange from those four
    // digits; each line needs its full key, and Tem(100101) and Tem("100101") find the same row.
    add("100101", "先喝杯咖啡，再谈恋爱。", "Coffee first, then romance.");
    add("100200", "这是新裙子吗？你真好看！", "Is that a new dress? You look amazing!");
    add("100300", "亲爱的，我们走快一点吧。", "Let's walk a little faster, honey.");
    add("100400", "我饿坏了！那是蛋糕吗？", "I'm starving! Is that cake?");
    add("100401", "就再吃一口……", "Just one more bite...");
    add("100402", "好吧，再吃两口。", "Okay, maybe two more bites.");
    add("100500", "别让他们超过我们！", "Don't let them get ahead of us!");
    add("100501", "我们还能赢！", "We can still win this!");
    add("100600", "哎呀，今天风好大！", "Brr, it's so windy today!");
    add("100601", "抓紧我的手。", "Hold my hand tight.");
    add("100602", "永远别放开我。", "Never let me go.");
    add("100700", "看，小狗！我们能养它吗？", "Look, a puppy! Can we keep it?");
    add("100701", "它喜欢你胜过喜欢我。", "It likes you more than me.");
    add("100702", "现在我们是三口之家啦！", "Now we are a family of three!");
    add("100800", "那扇门好险！", "That door was close!");
    add("100900", "小心脚下，甜心。", "Watch your step, sweetheart.");
    add("101000", "你愿意和我约会吗？", "Will you go out with me?");
    add("101001", "先追上我再说！", "Only if you catch me first!");
    add("101002", "一言为定！", "Deal!");
    add("101100", "我们的第一次约会！我好紧张。", "Our first date! I'm so nervous.");
    add("101101", "你今晚真好看。", "You look great tonight.");
    add("101102", "晚饭我请。", "Dinner is on me.");
    add("101103", "那甜点我请！", "Then dessert is on me!");
    add("101200", "哈！被我整到了吧！", "Ha! Got you!");
    add("101201", "喂！这一点也不好笑！", "Hey! That's not funny!");
    add("101202", "好吧，是有一点好笑。", "Okay, it was a little funny.");
    add("101203", "等着瞧，我会报复回来的！", "Just wait, I'll get you back!");
    add("101300", "你愿意嫁给我吗？", "Will you marry me?");
    add("101301", "愿意，一千个愿意！", "Yes, a thousand times yes!");
    add("101302", "这枚戒指送给你。", "This ring is for you.");
    add("101303", "太完美了！", "It's perfect!");
    add("101400", "我愿意。", "I do.");
    add("101500", "现在新郎可以亲吻新娘了！", "You may now kiss the bride!");
    add("101600", "我们去海边度蜜月吧！", "Let's go to the beach for our honeymoon!");
    add("101700", "永远在一起！", "Together forever!");
    add("102000", "今天我感觉好轻盈！", "I feel so light today!");
    add("102001", "该去健身房了。", "Time to hit the gym.");
    add("102100", "我再也不吃甜食了。", "No more sweets for me.");
    add("102200", "呃，我吃太多了。", "Ugh, I ate too much.");
    add("102300", "请给我来份沙拉！", "Salad, please!");
    add("102600", "天堂还是地狱？你来选。", "Heaven or hell? You choose.");
    add("103000", "你戴上翅膀真好看！", "Wings look good on you!");
    add("103300", "这下面越来越热了……", "It's getting hot down here...");
    add("103301", "有你在，地狱也很有趣。", "Even hell is fun with you.");
    add("103400", "谁把香蕉皮丢在这儿？", "Who left this banana peel here?");
    add("105600", "哎呀，走错路了！", "Oops, wrong way!");
    add("105700", "快点，他们追上来了！", "Hurry, they are catching up!");
    // Stands after 105700, out of numeric order. Lookup by key does not notice; only a walk
    // through the whole table sees the order of adding.
    add("105601", "这边，跟我来！", "This way, follow me!");
    add("105800", "我们成功了！", "We did it!");
    add("106200", "好险啊！", "That was close!");
    add("107000", "我爱你！", "I love you!");

    // Reminders after one, two and three days away
    add("nextday",
        "你的另一半正在等你，快回来继续你们的故事吧！|||商店里上新了漂亮的服装，快来看看！|||"
        "今天的约会已经准备好了，别错过哦！",
        "Your sweetheart is waiting for you! Come back and continue your story.|||New outfits have arrived "
        "in "
        "the shop. Come and take a look!|||Today's date is ready. Don't miss it!");
    // The key counts the day of return, not the days away: two days away make the third day. Both
    // languages hold three alternatives in the same order, with "|||" only between them.
    add("thirdday",
        "已经两天没见了，你们的情侣很想你！|||新的关卡正在等你挑战，快回来吧！|||"
        "爱情需要经营，回来给它加点甜吧！",
        "It's been two days! Your couple misses you.|||New levels are waiting for you. Come back and play!|||"
        "Love needs care. Come back and add some sweetness!");
    // Three days away, by the same count. The English pieces join without a gap, so "Come ", "and
    // " and "say hello!" each depend on the space before the break.
    add("fourthday",
        "你的爱情故事还没有结局，回来写下新的一章吧！|||你的宠物想你了，快来看看它！|||"
        "天堂还是地狱？只有你能为他们做出选择！",
        "Your love story isn't over yet. Come back and write the next chapter!|||Your pet misses you. Come "
        "and "
        "say hello!|||Heaven or hell? Only you can choose for them!");
}
