/*
 * Makes up forum content from fixed text lists and a seeded generator. SeedTopics fills a model at
 * the start and NextPost supplies one post at a time; both go through NewTopic and MakePost, which
 * convert the UTF-8 texts to Windows-1251. Each draw advances the shared generator, so the order
 * and number of draws decide what comes next.
 */
#include "site/forum_simulation.h"

#include <string>

#include "site/cp1251.h"

namespace fw::site {
namespace {

// TDateTime counts days, so a minute is 1/1440.
constexpr double kMinute = 1.0 / (24 * 60);

const char* const kTitles[] = {
    "Как подключить базу",
    "Ошибка при записи",
    "Не печатает принтер",
    "Посоветуйте книгу",
    "Медленно работает сеть",
    "Звёздочка * в названии",
    "Вопрос по отчётам",
    "Где взять драйвер?",
    "Резервное копирование",
    "Помогите с запросом",
    "Странное поведение таймера",
    "Как сохранить настройки",
    "Перенос данных на новый сервер",
    "Пятничный флуд",
    "Шрифты в окне «О программе»",
};
const char* const kAuthors[] = {"Андрей", "Ольга", "Сергей", "Наташа", "Гость", "Модератор"};
const char* const kTexts[] = {
    "Спасибо, помогло.",        "У меня то же самое.",          "Попробуйте перезапустить службу.",
    "А какая версия?",          "Выложите код, посмотрим.",     "Решено, тему можно закрыть.",
    "Подскажите, куда копать?", "Ёлки-палки, опять сломалось!",
};

template <typename T, std::size_t N>
constexpr std::size_t CountOf(T (&)[N]) {
  return N;
}

}  // namespace

std::vector<Forum> ForumSimulation::Forums() {
  return {{"1", Cp1251("Общие вопросы")}, {"2", Cp1251("Базы данных")},
          {"3", Cp1251("Сети и связь")},  {"4", Cp1251("Программирование")},
          {"5", Cp1251("Железо")},        {"7", Cp1251("Курилка")}};
}

void ForumSimulation::SeedTopics(ForumModel& model, TDateTime now) {
  for (int i = 0; i < 8; ++i) {
    // The topics start 180, 160 and so on down to 40 minutes before now.
    TDateTime time = now - (180 - 20 * i) * kMinute;
    NewPost post = NewTopic(time);
    model.AddPost(post);
    for (std::size_t replies = Pick(5); replies > 0; --replies) {
      post.post = MakePost(time += (1 + Pick(15)) * kMinute);
      // Four gaps of 15 minutes would carry the last topic 20 minutes past now; such posts are
      // drawn but not added.
      if (time < now) model.AddPost(post);
    }
  }
}

NewPost ForumSimulation::NextPost(const ForumModel& model, TDateTime now) {
  const auto& topics = model.Topics();
  // An empty model must start a topic, as Pick(0) would divide by zero; otherwise three draws in
  // ten do.
  if (topics.empty() || Pick(10) < 3) return NewTopic(now);
  const Topic& topic = topics[Pick(topics.size())];
  return NewPost{topic.forumId, topic.id, topic.title, MakePost(now)};
}

NewPost ForumSimulation::NewTopic(TDateTime time) {
  const auto forums = Forums();
  const Forum& forum = forums[Pick(forums.size())];
  // Braces evaluate left to right, which fixes the order of the title, author and text draws.
  return NewPost{forum.id, std::to_string(nextTopicId_++), Cp1251(kTitles[Pick(CountOf(kTitles))]),
                 MakePost(time)};
}

Post ForumSimulation::MakePost(TDateTime time) {
  return Post{Cp1251(kAuthors[Pick(CountOf(kAuthors))]), Cp1251(kTexts[Pick(CountOf(kTexts))]),
              time};
}

}  // namespace fw::site
