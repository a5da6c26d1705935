#include "app/instance_start.h"

#include <QDir>

namespace fw {
namespace {

QString HolderText(const LockHolder& holder) {
  switch (holder.machine) {
    case LockHolder::Machine::Other:
      return QString::fromUtf8("Блокировку поставил другой компьютер: «%1» (процесс %2).")
          .arg(holder.machineName)
          .arg(holder.pid);
    case LockHolder::Machine::This:
      return QString::fromUtf8(
                 "Блокировку поставил процесс %1 на этом компьютере, и он не "
                 "отвечает.")
          .arg(holder.pid);
    case LockHolder::Machine::Unknown:
      break;
  }
  return QString::fromUtf8("Файл блокировки повреждён: не видно, кто его поставил.");
}

}  // namespace

StartVerdict ClaimOrHandOver(SingleInstance& instance, const QString& folder,
                             const StartAnywayQuestion& startAnyway) {
  if (instance.Claim()) return StartVerdict::Run;
  const LockHolder holder = instance.Holder();
  // A copy on another machine cannot hear this machine's socket.
  if (holder.machine != LockHolder::Machine::Other) {
    switch (instance.AskFirstToShow()) {
      case FirstStart::Shown:
        return StartVerdict::HandedOver;
      case FirstStart::Ended:
        return StartVerdict::Run;
      case FirstStart::Silent:
        break;
    }
  }
  if (!startAnyway(LockedOutText(folder, instance.LockPath(), instance.Holder())))
    return StartVerdict::Declined;
  // A holder that is alive keeps its lock: this copy runs beside it, as the
  // user was told, without the lock and without a socket.
  instance.TakeOver();
  return StartVerdict::Run;
}

QString LockedOutText(const QString& folder, const QString& lockPath, const LockHolder& holder) {
  return QString::fromUtf8(
             "Папку файлов Следилки занимает другая копия программы, и связаться с ней не "
             "удалось.\n\nПапка: %1\nФайл блокировки: %2\n%3\n\nЗапустить всё равно? Если та "
             "копия ещё работает, обе будут писать в одни и те же файлы.")
      .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(lockPath),
           HolderText(holder));
}

}  // namespace fw
