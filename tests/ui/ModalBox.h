#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

// What a test saw of a message box that the program showed modally.
struct SeenBox {
    bool seen = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
};

// Watches for the next modal message box, records it and closes it with its OK button. While
// the box is open, `whileOpen` runs first (say, to wait and look at what goes on behind it).
// The watcher polls from the event loop, which the box's own modal loop keeps running.
class ModalBoxWatcher {
public:
    explicit ModalBoxWatcher(std::function<void()> whileOpen = {}) : whileOpen_(std::move(whileOpen))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
        clock_.start();
        timer_.start();
    }

    [[nodiscard]] const SeenBox& Seen() const { return seen_; }
    // How many boxes were seen and closed.
    [[nodiscard]] int Count() const { return count_; }

private:
    void Poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || busy_) {
            if (clock_.elapsed() > 60000) // a guard, generous for a busy machine
                timer_.stop();
            return;
        }
        busy_ = true;
        seen_.seen = true;
        seen_.caption = box->windowTitle();
        seen_.text = box->text();
        seen_.icon = box->icon();
        seen_.modality = box->windowModality();
        seen_.buttons.clear();
        for (QAbstractButton* button : box->buttons())
            seen_.buttons << button->text();
        if (whileOpen_)
            whileOpen_();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
        ++count_;
        busy_ = false;
    }

    std::function<void()> whileOpen_;
    QTimer timer_;
    QElapsedTimer clock_;
    SeenBox seen_;
    int count_ = 0;
    bool busy_ = false;
};
